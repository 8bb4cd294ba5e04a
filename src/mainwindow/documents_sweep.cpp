#include "mainwindow/documents_sweep.h"

#include "model/game.h"
#include "transfer/brindle_backup_document.h"
#include "transfer/owned_leftovers.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent>

namespace {

void addReferencedPath(QSet<QString>& paths, const QString& text)
{
    if (!text.startsWith(QLatin1String("file://")))
        return;
    const QUrl url(text);
    if (!url.isValid())
        return;
    paths.insert(QDir::cleanPath(url.toLocalFile()));
}

bool isBackupPackage(const QFileInfo& item)
{
    return item.suffix().compare(QLatin1String(BackupPackageExtension), Qt::CaseInsensitive) == 0;
}

void removeItem(const QFileInfo& item)
{
    // A link is removed itself: following one to a folder outside would delete files
    // that are not ours.
    if (item.isDir() && !item.isSymLink())
        QDir(item.filePath()).removeRecursively();
    else
        QFile::remove(item.filePath());
}

// The games' "file://" image texts; turning them into paths takes longer than reading
// them, so the sweep's worker does that.
QStringList localImageTexts(const QList<Game*>& games)
{
    QStringList texts;
    for (const Game* game : games) {
        for (const QString& text : game->imageURLs()) {
            if (text.startsWith(QLatin1String("file://")))
                texts.append(text);
        }
    }
    return texts;
}

QSet<QString> pathsOf(const QStringList& localTexts)
{
    QSet<QString> paths;
    for (const QString& text : localTexts)
        addReferencedPath(paths, text);
    return paths;
}

} // namespace

QSet<QString> referencedMediaPaths(const QList<Game*>& games)
{
    return pathsOf(localImageTexts(games));
}

void sweepOrphanedMediaFiles(const QString& documentsFolder, const QSet<QString>& referencedPaths,
                             std::stop_token stop)
{
    if (documentsFolder.isEmpty() || stop.stop_requested())
        return;
    // Hidden as they are, they would stay for good when their import was killed.
    removeAbandonedLeftovers(documentsFolder);
    const QDir folder(documentsFolder);
    // System takes in broken links, which are orphans like any other item; hidden items
    // are left out.
    const QFileInfoList items = folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& item : items) {
        if (stop.stop_requested())
            return;
        if (isBackupPackage(item) || referencedPaths.contains(QDir::cleanPath(item.absoluteFilePath())))
            continue;
        removeItem(item);
    }
}

QFuture<void> scheduleOrphanedMediaCleanup(const QList<Game*>& games, const QString& documentsFolder,
                                           std::stop_token stop)
{
    return QtConcurrent::task([](QString folder, QStringList localTexts, std::stop_token token) {
               sweepOrphanedMediaFiles(folder, pathsOf(localTexts), token);
           })
        .withArguments(documentsFolder, localImageTexts(games), std::move(stop))
        .withPriority(-1)
        .spawn();
}
