#include "exports/catalog_writer.h"

#include "exports/catalog_cover_page.h"
#include "exports/catalog_game_cell.h"
#include "exports/catalog_insights_page.h"
#include "exports/catalog_plan.h"
#include "exports/export_cover_fetcher.h"
#include "exports/export_snapshot.h"
#include "transfer/export_file.h"

#include <QCache>
#include <QDate>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <optional>

namespace {

// The application's icon on the cover: sharp when printed.
constexpr int kCatalogIconPixels = 240;
// Covers kept for the pages still to come. One picture of a cover drawn on many pages
// goes into the file once; a library with more distinct covers than this embeds a cover
// again when it comes back after others pushed it out, and memory stays the same.
constexpr int kShelvedCovers = 128;

// The covers of the game pages, fetched a page at a time and kept while recently used.
class PageCovers
{
public:
    PageCovers(QStringList localFolders, RequestTimeouts timeouts)
        : m_fetcher(std::move(localFolders), timeouts)
        , m_shelf(kShelvedCovers)
    {
    }

    // The covers of the page by text: the shelved ones as they are (they may leave the
    // shelf before the page is painted), the others fetched.
    QCoro::Task<QHash<QString, QImage>> fetch(const ExportSnapshot& snapshot, const GamePage& page)
    {
        QHash<QString, QImage> byText;
        QList<CoverRequest> requests;
        for (const qsizetype position : page.games) {
            const QString& text = snapshot.games[size_t(position)].coverText;
            if (text.isEmpty())
                continue;
            if (const QImage* shelved = m_shelf.object(text))
                byText.insert(text, *shelved);
            else
                requests.append({text, CatalogGameCell::coverPixels});
        }
        // Started outside the co_await: GCC 12 destroys the temporaries of an awaited call twice.
        QCoro::Task<QList<QImage>> fetching = m_fetcher.fetch(requests);
        QList<QImage> images = co_await fetching;
        for (qsizetype i = 0; i < requests.size(); ++i)
            byText.insert(requests[i].coverText, images[i]);
        co_return byText;
    }

    // An image per game of the page. A picture already shelved is the one drawn, so every
    // page draws the same picture of a cover (and the file holds it once); a new one is
    // shelved. A failed cover is shelved too, as the placeholder it gives, so it is not
    // fetched again.
    QList<QImage> imagesFor(const ExportSnapshot& snapshot, const GamePage& page, const QHash<QString, QImage>& fetched)
    {
        QList<QImage> images;
        for (const qsizetype position : page.games) {
            const QString& text = snapshot.games[size_t(position)].coverText;
            if (text.isEmpty()) {
                images.append(QImage());
                continue;
            }
            if (!m_shelf.contains(text))
                m_shelf.insert(text, new QImage(fetched.value(text)));
            images.append(*m_shelf.object(text));
        }
        return images;
    }

private:
    ExportCoverFetcher m_fetcher;
    QCache<QString, QImage> m_shelf;
};

QPageLayout letterPortrait()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

QCoro::Task<QString> writeCatalog(ExportSnapshot snapshot, QString destination, CatalogProgress progress,
                                  CatalogWriterSettings settings)
{
    progress(catalogStartText);
    co_await QCoro::sleepFor(settings.pause);

    ExportFile file(destination);
    if (!file.openForWriting())
        co_return file.errorString();
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Brindlemoor"));
    writer.setTitle(QStringLiteral("My Game Collection"));
    writer.setPageLayout(letterPortrait());
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        co_return QObject::tr("The PDF could not be started.");
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    // The plan and the insights' figures are worked out off the UI thread, from the
    // snapshot alone; both are awaited before the snapshot can go.
    const ExportSnapshot& library = snapshot;
    QFuture<CatalogPlan> planning = QtConcurrent::run([&library] {
        // Text measures the same on a picture as on a PDF page.
        const QImage points(1, 1, QImage::Format_ARGB32_Premultiplied);
        return planCatalog(library, &points);
    });
    QFuture<CatalogInsights> figuring = QtConcurrent::run([&library] { return catalogInsights(library); });
    const CatalogPlan plan = co_await planning;
    std::vector<const GamePage*> gamePages;
    for (const PlannedPage& page : plan.pages)
        if (page.kind == PlannedPage::Kind::Games)
            gamePages.push_back(&page.games);
    PageCovers covers(settings.localFolders, settings.timeouts);
    std::optional<QCoro::Task<QHash<QString, QImage>>> nextCovers;
    if (!gamePages.empty())
        nextCovers.emplace(covers.fetch(snapshot, *gamePages.front()));
    size_t gamePage = 0;

    bool firstPage = true;
    for (const PlannedPage& page : plan.pages) {
        progress(page.progressText);
        co_await QCoro::sleepFor(settings.pause);
        if (!firstPage)
            writer.newPage();
        firstPage = false;
        switch (page.kind) {
        case PlannedPage::Kind::Cover:
            paintCatalogCover(painter, qint64(snapshot.games.size()), loadAppIcon(kCatalogIconPixels));
            break;
        case PlannedPage::Kind::Index:
            paintIndexPage(painter, page.index);
            break;
        case PlannedPage::Kind::Games: {
            QCoro::Task<QHash<QString, QImage>> pageCovers = std::move(*nextCovers);
            nextCovers.reset();
            const QHash<QString, QImage> fetched = co_await pageCovers;
            // The next page's covers arrive while this one is painted.
            if (++gamePage < gamePages.size())
                nextCovers.emplace(covers.fetch(snapshot, *gamePages[gamePage]));
            paintGamePage(painter, snapshot, page.games, covers.imagesFor(snapshot, page.games, fetched));
            break;
        }
        case PlannedPage::Kind::Insights: {
            const CatalogInsights insights = co_await figuring;
            paintInsightsPage(painter, insights, QDate::currentDate());
            break;
        }
        }
    }

    progress(catalogFinishText);
    co_await QCoro::sleepFor(settings.pause);
    const bool ended = painter.end();
    if (file.hasFailed())
        co_return file.errorString();
    if (!ended)
        co_return QObject::tr("The PDF could not be finished.");
    // Committing waits for the disk: off the UI thread.
    ExportFile* saved = &file;
    QFuture<bool> committing = QtConcurrent::run([saved] { return saved->commit(); });
    const bool committed = co_await committing;
    co_return committed ? QString() : file.errorString();
}
