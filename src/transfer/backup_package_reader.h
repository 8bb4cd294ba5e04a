#pragma once

#include "transfer/brindle_backup_document.h"

#include <QByteArray>

#include <optional>
#include <stop_token>

enum class BackupReadError {
    Unreadable, // the item, or the package's "board.csv", could not be read
    NotUTF8,    // the text is not valid UTF-8
    NoBoardCSV, // a package without a "board.csv" file
};

struct BackupReadResult
{
    // What could be read: on an error the text is empty, but a package's images are
    // still listed (an import copies them all the same).
    BrindleBackupDocument document;
    std::optional<BackupReadError> error;
};

// Reads an item the user picked: a folder as a backup package ("board.csv", the columns
// file when there is one, and the regular files directly inside "Media", each listed by
// its path in the package), any other file as one text. Links inside a package are never followed, and a name that
// would leave "Media" is ignored. A reading that `stop` ends (the application quits)
// gives an empty text, however large the file.
BackupReadResult readBackupItem(const QString& path, std::stop_token stop = {});
