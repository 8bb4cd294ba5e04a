#pragma once

#include "inspector/custom_media_type.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class Game;
class ModelContext;

// IGDB's vertical box art for a title, from a fresh service facade.
using VerticalCoverLookup = std::function<QCoro::Task<std::optional<QString>>(QString title)>;

// The images the user adds to games: copies kept in the application's media folder and
// referred to by the games as fully encoded "file://" URL texts. A stored reference
// names its file by file name only, so a reference written on another machine, in
// another folder, or by a backup import into the documents folder finds its file here.
// Main thread only, but for resolveCustomMediaURL. The files are not part of undo, so a file whose references a delete
// takes away stays until no undo step can bring them back: the session's end removes
// it then, unless a game refers to it again. Copies of a store share that list.
class MediaStore
{
public:
    // `mediaFolder` is empty when the system has no application-support folder; the
    // resolver copies a missing file from `documentsFolder`.
    MediaStore(QString mediaFolder, QString documentsFolder);

    // The media folder, created with its parents when missing (a failure is ignored);
    // none without an application-support folder.
    std::optional<QString> mediaDirectory() const;

    // The text to load for a stored image text. A "file://" text whose file name is a
    // plain name becomes the media folder's file of that name (copied there from the
    // documents folder when only that holds it, and returned also when no file exists),
    // with the cover marker put back when the text ended with it. Every other text comes
    // back unchanged. It touches only the file system, so any thread may call it (the
    // start-up resolves every local cover on a worker).
    QString resolveCustomMediaURL(const QString& stored) const;

    // Copies each picked file into the media folder under a new name and records the
    // copies on the game in the list of `kind`; a cover kind also makes the last copy
    // the game's cover, marked and locked. A file that can't be copied is skipped.
    // Nothing happens for an empty pick or without a media folder; otherwise the undo
    // step is named "Add Custom Media". A new main cover of a game without a vertical
    // cover then starts the follow-up fetch of one with `followUp`
    // (fetchVerticalCoverAfterCustomMain).
    void addCustomMedia(Game& game, CustomMediaType kind, const QStringList& pickedFiles, ModelContext* undoManager,
                        VerticalCoverLookup followUp) const;

    // Removes the file that the "file://" text names, but only a regular file (not a
    // link or folder) directly in the media folder, and only while no cover field or
    // image list of `games` refers to it. Returns whether it was removed.
    bool removeUnreferencedMediaFile(const QString& fileURL, const QList<Game*>& games) const;

    // A delete took references to the file away: it is removed at the session's end.
    void detachMediaFile(const QString& fileURL);
    // The session ends, and its undo history with it: removes each detached file as
    // removeUnreferencedMediaFile does, against the games that are left.
    void removeDetachedMediaFiles(const QList<Game*>& games);

    // The stored form of a local file's reference.
    static QString referenceFor(const QString& filePath);
    // A new random name (an upper-case UUID) with the picked file's extension, or
    // "png" when it has none.
    static QString newMediaFileName(const QString& pickedFile);

private:
    QString m_mediaFolder;
    QString m_documentsFolder;
    std::shared_ptr<QStringList> m_detached = std::make_shared<QStringList>();
};

// After a new custom main cover, asks for the game's vertical box art and stores the
// answer as it is (unmarked, no lock, no undo name), but only into a game that still
// exists and still has no vertical cover when the answer arrives.
QCoro::Task<> fetchVerticalCoverAfterCustomMain(QPointer<Game> game, VerticalCoverLookup lookup);
