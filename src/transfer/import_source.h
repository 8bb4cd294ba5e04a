#pragma once

#include "services/steam_client.h"
#include "transfer/backup_package_reader.h"
#include "transfer/csv_game_item.h"
#include "transfer/import_media.h"

#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// Why an import brought no game.
enum class ImportProblem {
    Unreadable,       // the picked item, or a package's "board.csv", could not be read
    NotText,          // not UTF-8 text
    NulCharacter,     // UTF-8 that holds a NUL character, which no text does: UTF-16 or a stray byte
    ChangedWhileRead, // the file was changed (cut, grown or rewritten) while it was read
    NoBoardCSV,       // a package without "board.csv"
    NoRows,           // text without a single game
    NoTitleColumn,    // a table whose header names no column of titles: the window asks about its lines
    SteamNoKey,       // no Steam key is set, so the Steam library was not asked for
    SteamUnreachable, // Steam could not be reached
    SteamKeyRefused,  // Steam refused the Steam key
    SteamRateLimited, // Steam asked for fewer requests
    SteamNotShown,    // Steam shows no games for the id: a private profile or an unknown id
    SteamUnreadable,  // Steam's answer could not be read
    SteamNoGames,     // the Steam library lists no game with a name
};

// The alert's text: what was imported (a file name or a Steam id) and why nothing came;
// `place` is where a NUL character stands. For a table without a column of titles it is
// the question whether to import its lines as titles.
QString importProblemText(ImportProblem problem, const QString& source, TextPlace place = {});

// Why a Steam import brought nothing, from why the Steam library could not be had.
ImportProblem importProblemOf(SteamLibraryProblem problem);

// What a picked item gave.
struct ImportSource
{
    QList<CSVGameItem> rows; // their local image URLs already point into Documents
    QList<PackagedColumn> columns; // a package's board columns, in board order
    std::optional<ImportProblem> problem;
    TextPlace nulPlace; // with NulCharacter: where the first one stands
    // With NoTitleColumn: every line a title, imported only when the user says so.
    QList<CSVGameItem> lines;
    ImportedMedia media;
};

// A folder whose name ends in ".brindlebackup" (letter case counts) is a backup
// package; anything else is one CSV or text file.
bool isBackupPackagePath(const QString& path);

// Reads the item the user picked into rows: a package's "board.csv" (after its images
// have been copied into Documents, so the rows can point at them) or the text of one
// file. The picked item is only read, a piece at a time, and `progress` hears how far
// the reading of its text got (readBackupItem). Safe to run on any thread. A reading
// that `stop` ends gives nothing, not even a problem.
ImportSource readImportSource(const QString& path, const QString& documentsFolder, std::stop_token stop = {},
                              const ReadingProgress& progress = {});
