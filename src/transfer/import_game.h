#pragma once

#include "services/service_records.h"
#include "transfer/csv_game_item.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

class Game;
class ModelContext;

// Where imported games point their local images: the application's Documents folder,
// into which a package import copies its images. Some images are copied under a fresh
// name (a different file already had theirs): `renamed` maps the name in the package to
// the name in Documents.
struct ImportImageFolder
{
    QString documentsFolder; // empty when there is none
    QHash<QString, QString> renamed;
};

// Whether an image text names a local file: a "file:" URL, in any letter case, as the
// picture loader reads it.
bool isLocalImageReference(const QString& text);

// The plain file name a local image reference names: the last segment of its path,
// with every "#custom" removed first and the segment's escapes decoded once. Absent for
// any other text, and for a name that would leave a folder: empty, ".", "..", or one
// that holds "/" or "\".
std::optional<QString> importedImageName(const QString& urlText);

// Points a local image reference at the file of the same name in Documents (or at its
// fresh name), keeping a "#custom" ending. A local reference that can't be re-pointed
// (it names no plain file, or there is no Documents folder) is dropped: an imported
// reference never points anywhere else. Any other text comes back unchanged. Looks at
// no file.
std::optional<QString> remapLocalURL(const QString& text, const ImportImageFolder& folder);

// The row with every local image URL re-pointed: a dropped cover is the empty text, a
// dropped list entry is left out.
CSVGameItem withImagesInDocuments(CSVGameItem row, const ImportImageFolder& folder);

// Makes the game of one imported row and inserts it into the column the row names
// (found or created). What the row holds wins; the details of its lookup fill what the
// row leaves absent, and the search result a few fields the details lack. Both are
// absent for a row that was not looked up. `now` is the date added of a row without one.
Game* createGameFromImport(ModelContext& context, const ImportImageFolder& images, const CSVGameItem& row,
                           const std::optional<RAWGGameDetails>& details, const std::optional<RAWGGameItem>& searchResult,
                           const QDateTime& now = QDateTime::currentDateTime());
