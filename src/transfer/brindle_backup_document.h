#pragma once

#include "transfer/packaged_columns.h"

#include <QList>
#include <QString>

// A backup package: a folder "<name>.brindlebackup" holding the board's exchange table
// as "board.csv", the board's columns as "columns.json" and the user's own images in
// "Media". The extension alone marks it; a package from before the columns file still
// reads, without columns.
//
// The images are never held in memory: each entry names a file on disk that the writer
// copies, or, for a package that was read, the file inside its "Media" folder.
inline constexpr const char* BackupPackageExtension = "brindlebackup";
inline constexpr const char* BackupBoardFileName = "board.csv";
inline constexpr const char* BackupMediaFolderName = "Media";

// A name the package reader accepts for a file in "Media": anything that stays inside
// the folder, so not "", ".", "..", nor a name with "/" or a backslash.
bool isAcceptedMediaName(const QString& name);

struct BackupMediaFile
{
    // The file's name in "Media"; unique within a package.
    QString name;
    QString sourcePath;

    bool operator==(const BackupMediaFile&) const = default;
};

struct BrindleBackupDocument
{
    QString csvText;
    QList<BackupMediaFile> mediaFiles;
    QList<PackagedColumn> columns = {};
};
