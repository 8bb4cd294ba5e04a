/*
 * Keeps custom images as copies in a media folder, created on demand, and refers to them by file
 * URLs. addCustomMedia copies the picked files under fresh UUID names and adds them to a game's
 * custom lists, cover fields and lock flags. resolveCustomMediaURL points a stored reference at
 * this folder, pulling a copy from the documents folder when the file is missing. A file is
 * removed only when it lies directly in the media folder and none of the given games refers to it;
 * detachMediaFile queues URLs for removeDetachedMediaFiles to try later.
 */
#include "inspector/media_store.h"

#include "inspector/undo_naming.h"
#include "model/game.h"
#include "transfer/media_file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace {

bool isLocalReference(const QString& text)
{
    return text.startsWith(QLatin1String("file://"));
}

// Compares only file names, so a reference to the same name in any folder counts as a use.
bool refersTo(const Game& game, const QString& fileName)
{
    const QStringList references = game.imageURLs();
    return std::any_of(references.cbegin(), references.cend(),
                       [&](const QString& reference) { return mediaFileName(reference) == fileName; });
}

} // namespace

MediaStore::MediaStore(QString mediaFolder, QString documentsFolder)
    : m_mediaFolder(std::move(mediaFolder))
    , m_documentsFolder(std::move(documentsFolder))
{
}

// An empty folder path means there is no media folder. Otherwise the folder is created with its
// parents if it is missing, and the path is returned even if mkpath failed.
std::optional<QString> MediaStore::mediaDirectory() const
{
    if (m_mediaFolder.isEmpty())
        return std::nullopt;
    if (!QFileInfo::exists(m_mediaFolder))
        QDir().mkpath(m_mediaFolder);
    return m_mediaFolder;
}

QString MediaStore::referenceFor(const QString& filePath)
{
    return QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded);
}

// For example, "shot.JPG" becomes "<UUID>.JPG" with its case kept. ".profile" (dot at index 0) and
// "name." (dot last) both get "png".
QString MediaStore::newMediaFileName(const QString& pickedFile)
{
    const QString name = QFileInfo(pickedFile).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool hasExtension = dot > 0 && dot < name.size() - 1;
    const QString extension = hasExtension ? name.mid(dot + 1) : QStringLiteral("png");
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u'.' + extension;
}

// A reference that mediaFileName doesn't recognise, or any reference when there is no media
// folder, comes back unchanged.
QString MediaStore::resolveCustomMediaURL(const QString& stored) const
{
    const std::optional<QString> name = mediaFileName(stored);
    if (!name)
        return stored;
    const std::optional<QString> folder = mediaDirectory();
    if (!folder)
        return stored;
    const QString target = QDir(*folder).filePath(*name);
    if (!QFileInfo::exists(target) && !m_documentsFolder.isEmpty()) {
        // A backup import leaves its images in the documents folder; the first use moves
        // a copy here. Only a regular file: a link could point anywhere.
        const QFileInfo source(QDir(m_documentsFolder).filePath(*name));
        // A failed copy is ignored, and the reference still points at the target path.
        if (source.isFile() && !source.isSymLink())
            QFile::copy(source.filePath(), target);
    }
    QString resolved = referenceFor(target);
    // The cover marker survives the rewrite, so the resolved reference is still marked as a cover.
    if (stored.endsWith(CoverMarker))
        resolved += CoverMarker;
    return resolved;
}

void MediaStore::addCustomMedia(Game& game, CustomMediaType kind, const QStringList& pickedFiles,
                                ModelContext* undoManager, VerticalCoverLookup followUp) const
{
    if (pickedFiles.isEmpty())
        return;
    const std::optional<QString> folder = mediaDirectory();
    if (!folder)
        return;
    // The undo step is named before the game is touched, so the changes made below fall under this
    // name.
    nameUndoAction(undoManager, QStringLiteral("Add Custom Media"));

    QStringList added;
    for (const QString& picked : pickedFiles) {
        const QString target = QDir(*folder).filePath(newMediaFileName(picked));
        // Picks that are not regular files, or that fail to copy, are skipped without notice. If
        // nothing is copied at all, the game stays unchanged.
        if (QFileInfo(picked).isFile() && QFile::copy(picked, target))
            added.append(referenceFor(target));
    }
    if (added.isEmpty())
        return;

    switch (kind) {
    case CustomMediaType::MainCover: {
        // Files are appended in pick order, and the last one picked becomes the main cover, with
        // the cover marker.
        game.setCustomCovers(game.customCovers() + added);
        game.setCoverURL(added.constLast() + CoverMarker);
        game.setIsCustomMainCoverLockedRaw(true);
        // Whatever the vertical lock flag says: only an absent or empty cover asks.
        const std::optional<QString> vertical = game.verticalCoverURL();
        if (!vertical || vertical->isEmpty())
            fetchVerticalCoverAfterCustomMain(&game, std::move(followUp));
        break;
    }
    case CustomMediaType::VerticalCover:
        game.setCustomVerticalCovers(game.customVerticalCovers() + added);
        game.setVerticalCoverURL(added.constLast() + CoverMarker);
        game.setIsCustomVerticalCoverLockedRaw(true);
        break;
    case CustomMediaType::Memory:
        game.setCustomMemories(game.customMemories() + added);
        break;
    }
}

bool MediaStore::removeUnreferencedMediaFile(const QString& fileURL, const QList<Game*>& games) const
{
    if (!isLocalReference(fileURL))
        return false;
    const QUrl url(fileURL, QUrl::StrictMode);
    const std::optional<QString> folder = mediaDirectory();
    if (!url.isValid() || !url.isLocalFile() || !folder)
        return false;
    const QFileInfo file(url.toLocalFile());
    const QString mediaFolder = QDir(*folder).canonicalPath();
    if (file.isSymLink() || !file.isFile() || mediaFolder.isEmpty()
        || QDir(file.absolutePath()).canonicalPath() != mediaFolder)
        return false;
    for (const Game* game : games) {
        if (refersTo(*game, file.fileName()))
            return false;
    }
    return QFile::remove(file.absoluteFilePath());
}

void MediaStore::detachMediaFile(const QString& fileURL)
{
    // A URL is queued only once, however often it is detached.
    if (!m_detached->contains(fileURL))
        m_detached->append(fileURL);
}

void MediaStore::removeDetachedMediaFiles(const QList<Game*>& games)
{
    // Results are ignored, and the queue is cleared even for files kept because they are still
    // referenced, so those are not tried again.
    for (const QString& fileURL : std::as_const(*m_detached))
        removeUnreferencedMediaFile(fileURL, games);
    m_detached->clear();
}

// The QPointer is checked again after the await, because the game may be destroyed while the
// lookup runs.
QCoro::Task<> fetchVerticalCoverAfterCustomMain(QPointer<Game> game, VerticalCoverLookup lookup)
{
    if (!game)
        co_return;
    const std::optional<QString> cover = co_await lookup(game->title());
    // The answer comes late: the game may be gone, or the user may have chosen a
    // vertical cover meanwhile.
    if (!cover || cover->isEmpty() || !game || !game->isLive())
        co_return;
    // Set only if the cover is still absent or empty. The fetched URL is stored without the cover
    // marker.
    const std::optional<QString> current = game->verticalCoverURL();
    if (!current || current->isEmpty())
        game->setVerticalCoverURL(*cover);
}
