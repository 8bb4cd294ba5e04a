/*
 * Turns a picked path into import rows or a problem, and maps backup-read and Steam failures to
 * ImportProblem and its alert text. readImportSource first checks that the path being a folder
 * matches the package extension. It then reads the item, copies a package's images into Documents,
 * and parses the CSV text. Finally it repoints the rows' image URLs at images that were renamed
 * during the copy. A stop request at either checkpoint gives an empty ImportSource, which carries
 * neither rows nor a problem.
 */
#include "transfer/import_source.h"

#include "transfer/backup_package_reader.h"
#include "transfer/csv_reader.h"
#include "transfer/dropped_off_thread.h"
#include "transfer/import_game.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Each read error has exactly one import problem; the trailing return covers a value outside the
// enum.
ImportProblem problemOf(BackupReadError error)
{
    switch (error) {
    case BackupReadError::Unreadable: return ImportProblem::Unreadable;
    case BackupReadError::NotUTF8: return ImportProblem::NotText;
    case BackupReadError::NulCharacter: return ImportProblem::NulCharacter;
    case BackupReadError::ChangedWhileRead: return ImportProblem::ChangedWhileRead;
    case BackupReadError::NoBoardCSV: return ImportProblem::NoBoardCSV;
    }
    return ImportProblem::Unreadable;
}

// Texts here are translated in the "LibraryImport" context, the same one LibraryImport::tr uses.
QString tr(const char* text)
{
    return QCoreApplication::translate("LibraryImport", text);
}

} // namespace

QString importProblemText(ImportProblem problem, const QString& source, TextPlace place)
{
    switch (problem) {
    case ImportProblem::Unreadable: return tr("“%1” could not be read.").arg(source);
    case ImportProblem::NotText: return tr("“%1” is not UTF-8 text.").arg(source);
    case ImportProblem::NulCharacter:
        return tr("“%1” holds a NUL character at line %2, character %3, which no text holds. If the file was saved as "
                  "UTF-16, save it as UTF-8.")
            .arg(source)
            .arg(place.line)
            .arg(place.character);
    case ImportProblem::ChangedWhileRead:
        return tr("“%1” changed while it was read, so nothing of it was imported. Import it again once no program is "
                  "writing it.")
            .arg(source);
    case ImportProblem::NoBoardCSV: return tr("“%1” holds no “board.csv”.").arg(source);
    case ImportProblem::NoRows: return tr("“%1” lists no games.").arg(source);
    case ImportProblem::NoTitleColumn: return tr("No column is named Title, Name or Game. Import each line as a title?");
    case ImportProblem::SteamNoKey:
        return tr("The games of the Steam account “%1” could not be fetched. No Steam key is set. Enter a Steam Web "
                  "API key under API Keys in the toolbar.")
            .arg(source);
    case ImportProblem::SteamUnreachable:
        return tr("The games of the Steam account “%1” could not be fetched. Steam could not be reached. Check your "
                  "network connection.")
            .arg(source);
    case ImportProblem::SteamKeyRefused:
        return tr("The games of the Steam account “%1” could not be fetched. Steam refused your Steam key. Check it "
                  "under API Keys in the toolbar.")
            .arg(source);
    case ImportProblem::SteamRateLimited:
        return tr("The games of the Steam account “%1” could not be fetched. Steam is limiting requests. Wait a "
                  "minute, then try again.")
            .arg(source);
    case ImportProblem::SteamNotShown:
        return tr("The games of the Steam account “%1” could not be fetched. Steam shows no games for this ID: the "
                  "profile may be private, or no account has this ID. Check the Steam ID, and that the profile's game "
                  "details are public.")
            .arg(source);
    case ImportProblem::SteamUnreadable:
        return tr("The games of the Steam account “%1” could not be fetched. Steam's answer could not be read. Try "
                  "again later.")
            .arg(source);
    case ImportProblem::SteamNoGames: return tr("The Steam account “%1” lists no games.").arg(source);
    }
    // Reached only for a value outside the enum, which gets an empty text.
    return {};
}

ImportProblem importProblemOf(SteamLibraryProblem problem)
{
    switch (problem) {
    case SteamLibraryProblem::NoKey: return ImportProblem::SteamNoKey;
    case SteamLibraryProblem::Unreachable: return ImportProblem::SteamUnreachable;
    case SteamLibraryProblem::KeyRefused: return ImportProblem::SteamKeyRefused;
    case SteamLibraryProblem::RateLimited: return ImportProblem::SteamRateLimited;
    case SteamLibraryProblem::NotShown: return ImportProblem::SteamNotShown;
    case SteamLibraryProblem::Unreadable: return ImportProblem::SteamUnreadable;
    }
    // A value outside the enum is reported as an unreadable answer.
    return ImportProblem::SteamUnreadable;
}

bool isBackupPackagePath(const QString& path)
{
    // Only the text after the last dot is compared, and letter case counts. "x.brindlebackup"
    // matches, but "x.BrindleBackup" and "x.brindlebackup.old" do not.
    return QFileInfo(path).suffix() == QLatin1String(BackupPackageExtension);
}

ImportSource readImportSource(const QString& path, const QString& documentsFolder, std::stop_token stop,
                              const ReadingProgress& progress)
{
    ImportSource source;
    const QFileInfo item(path);
    const bool isPackage = isBackupPackagePath(path);
    // A folder is read only as a package, and a package only as a folder.
    if (item.isDir() != isPackage) {
        source.problem = isPackage ? ImportProblem::NoBoardCSV : ImportProblem::Unreadable;
        return source;
    }

    const BackupReadResult read = readBackupItem(path, stop, progress);
    // Images are copied before the read error is checked and before the rows are parsed, so the
    // rows can later point at their files in Documents. The same stop token ends the copy.
    source.media = copyImportedMedia(read.document.mediaFiles, documentsFolder, stop);
    // A stop gives an empty source rather than a partial one, so the caller reports nothing.
    if (stop.stop_requested())
        return {};
    if (read.error) {
        source.problem = problemOf(*read.error);
        source.nulPlace = read.nulPlace;
        return source;
    }
    ImportText text = readImportText(read.document.csvText, stop);
    if (stop.stop_requested()) {
        dropOffThisThread(std::move(text));
        return {};
    }
    source.rows = std::move(text.rows);
    source.columns = read.document.columns;
    // A board of empty columns is restored all the same.
    if (source.rows.isEmpty() && source.columns.isEmpty()) {
        const bool untitled = text.shape == ImportShape::UntitledTable;
        source.problem = untitled ? ImportProblem::NoTitleColumn : ImportProblem::NoRows;
        source.lines = std::move(text.lines);
        return source;
    }
    // Only images that had to take another name need new URLs; rows whose images all kept their
    // names are left as read.
    if (!source.media.renamed.isEmpty()) {
        const ImportImageFolder folder{documentsFolder, source.media.renamed};
        for (CSVGameItem& row : source.rows)
            row = withImagesInDocuments(std::move(row), folder);
    }
    return source;
}
