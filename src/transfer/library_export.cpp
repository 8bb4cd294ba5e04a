/*
 * Builds and writes backup packages of the library. prepare gathers every game's image URLs, packs
 * those files that lie in the application's own picture folders, and generates the CSV with each
 * URL replaced by its packaged form. save then writes that prepared document on a QtConcurrent
 * worker. When the worker ends, the watcher clears the writing flag and emits saveFinished with
 * the destination.
 */
#include "transfer/library_export.h"

#include "store/model_context.h"
#include "transfer/backup_media.h"
#include "transfer/csv_writer.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

// Every image URL text of the games, in the order the games are stored.
QStringList imageURLs(const QList<Game*>& games)
{
    QStringList urls;
    for (const Game* game : games)
        urls << game->imageURLs();
    return urls;
}

} // namespace

LibraryExport::LibraryExport(const ModelContext& context, const AppPaths& paths, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_mediaFolders(paths.ownPictureFolders())
{
    // m_writing is cleared before the emit, so a saveFinished handler can already start another
    // save.
    connect(&m_writer, &QFutureWatcher<PackageWriteResult>::finished, this, [this] {
        m_writing = false;
        Q_EMIT saveFinished(m_destination, m_writer.result());
    });
}

LibraryExport::~LibraryExport()
{
    // A package half written when the window closes is finished, not abandoned.
    m_writer.waitForFinished();
}

QString LibraryExport::defaultFileName(const QDateTime& now, const QLocale& locale)
{
    return QStringLiteral("Brindlemoor_Backup_") + locale.toString(now, QStringLiteral("yyyy-MM-dd_h-mm_AP"));
}

bool LibraryExport::prepare(const QDateTime& now)
{
    // Refused while a write is under way, leaving the name and the prepared document unchanged.
    if (m_writing)
        return false;
    m_exportFilename = defaultFileName(now);
    const BackupMedia media = BackupMedia::collect(imageURLs(m_context.games()), m_mediaFolders);
    const QString csv = generateCSV(m_context.columns(), [&media](const QString& url) { return media.packagedURL(url); });
    m_document = BrindleBackupDocument{csv, media.files(), packagedColumns(m_context.columns())};
    return true;
}

bool LibraryExport::save(const QString& destination)
{
    if (m_writing || !m_document)
        return false;
    m_writing = true;
    m_destination = destination;
    // The document is captured by value, so a later prepare cannot change what the worker writes.
    m_writer.setFuture(QtConcurrent::run([document = *m_document, destination] { return writeBackupPackage(document, destination); }));
    return true;
}

QString withBackupExtension(const QString& path)
{
    const QString suffix = QLatin1Char('.') + QLatin1String(BackupPackageExtension);
    // An empty path stays empty, and a path that already ends in the extension is returned
    // unchanged. The check is case-sensitive, so a path ending in the extension with other letter
    // case still gets the extension added.
    if (path.isEmpty() || path.endsWith(suffix))
        return path;
    return path + suffix;
}
