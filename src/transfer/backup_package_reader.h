#pragma once

#include "transfer/brindle_backup_document.h"

#include <QByteArray>

class QFile;

#include <functional>
#include <optional>
#include <stop_token>

enum class BackupReadError {
    Unreadable,       // the item, or the package's "board.csv", could not be read
    NotUTF8,          // the text is not valid UTF-8 before its first NUL character, if any
    NulCharacter,     // valid UTF-8 up to a NUL character, which no text holds: UTF-16 or a stray byte
    ChangedWhileRead, // the file's size, modification time or change time changed while it was read, or,
                      // for a file that lost a name, its text read again differs
    NoBoardCSV,       // a package without a "board.csv" file
};

// A place in a text, both counted from 1: the line, and the character within it.
struct TextPlace
{
    qsizetype line = 0;
    qsizetype character = 0;
};

// How far the reading of a text file got: the bytes read so far, of the bytes the file
// held when the reading began.
using ReadingProgress = std::function<void(qint64 read, qint64 size)>;

struct BackupReadResult
{
    // What could be read: on an error the text is empty, but a package's images are
    // still listed (an import copies them all the same).
    BrindleBackupDocument document;
    std::optional<BackupReadError> error;
    TextPlace nulPlace; // with NulCharacter: where the first one stands
};

// Reads an item the user picked: a folder as a backup package ("board.csv", the columns
// file when there is one, and the regular files directly inside "Media", each listed by
// its path in the package), any other file as one text. Links inside a package are never
// followed, and a name that would leave "Media" is ignored.
//
// The text is read a piece at a time and refused at the first piece that shows it is no
// text, so a video picked by mistake costs one piece, not the whole file. A file whose
// size, modification time or change time at the end of the reading is not what it was
// at the start (a writer cut, grew or rewrote it meanwhile, even one that put the old
// modification time back) is refused, as what was read of it may be neither its old
// text nor its new one; one that grows is read only as far as it reached when the
// reading began, never followed. A file that lost a name meanwhile (a new one renamed
// over it, or one of its names removed) with its size and modification time kept has
// its change time moved by that alone or by a rewrite with it, which no look at the
// file tells apart: it is read a second time, and taken only when that reading gives
// the same text with nothing about the file moving meanwhile. `progress` hears after
// every piece of the first reading but the last. A reading that `stop` ends (the
// application quits) gives an empty text, however large the file.
BackupReadResult readBackupItem(const QString& path, std::stop_token stop = {}, const ReadingProgress& progress = {});

// Reads an open regular file as readBackupItem reads a file the user picked, from its
// start. The file read is the one opened, whatever its path names by the time (a program
// that saves by renaming a new file over the old one): the whole text it held, or the
// refusal of a text changed while read, never the old text cut to the new one's size.
BackupReadResult readOpenTextFile(QFile& file, std::stop_token stop = {}, const ReadingProgress& progress = {});
