/*
 * Lays out and paints a grid of anniversary cards in one widget. cellFor turns the widget width
 * into a column count and cell width, and cardRects places the cards row by row, each row as tall
 * as its tallest card; heightForWidth reports the lowest card bottom, so layouts can size the
 * widget. paintEvent repaints only the cards near the exposed area, and paintCard asks the shared
 * cache for each cover at its drawn pixel size. m_loading maps pending cache keys back to URLs for
 * the cache's signals, m_failed keeps failed URLs on the placeholder, and m_coverAspects reshapes
 * cards once their cover is known.
 */
#include "extras/anniversary_grid.h"

#include "widgets/brindle_image_cache.h"
#include "widgets/cover_thumbnail.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Also sets the height of every cover request, so a 120-wide cell asks for, and shows a
// placeholder, 180 high.
constexpr qreal PlaceholderAspect = 1.5; // 2 wide to 3 high
constexpr qreal CardSpacing = 8;
constexpr qreal CoverCornerRadius = 6;
constexpr qreal CoverShadowRadius = 3;
constexpr qreal BadgeLift = 12;
constexpr qreal BadgePaddingX = 6;
constexpr qreal BadgePaddingY = 2;
constexpr qreal TitleHeight = 36;
constexpr qreal TitleLift = 8;
constexpr int TitleLines = 2;

QFont badgeFont(const QFont& base)
{
    QFont font = SheetStyle::caption(base);
    font.setBold(true);
    return font;
}

// A soft black shadow around a rounded cover, a few fading rings wide.
void paintCoverShadow(QPainter& painter, const QRectF& cover)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    constexpr int rings = 3;
    // Outer, fainter rings go first and the smaller, darker ones over them, so the alpha builds up
    // towards the cover; each ring's corner radius grows with its spread to stay parallel to the
    // cover's corners.
    for (int ring = rings; ring >= 1; --ring) {
        const qreal spread = CoverShadowRadius * ring / rings;
        // Integer arithmetic: 84 / 4 is 21, so rings 3, 2 and 1 get alpha 7, 14 and 21.
        painter.setBrush(QColor(0, 0, 0, int(84 / (rings + 1) * (rings + 1 - ring) / rings)));
        painter.drawRoundedRect(cover.adjusted(-spread, -spread, spread, spread), CoverCornerRadius + spread,
                                CoverCornerRadius + spread);
    }
    painter.restore();
}

} // namespace

AnniversaryGrid::AnniversaryGrid(BrindleImageCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
{
    setObjectName(QStringLiteral("anniversaryGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth, since the row count depends on the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&m_cache, &BrindleImageCache::imageLoaded, this, &AnniversaryGrid::onImageLoaded);
    connect(&m_cache, &BrindleImageCache::imageFailed, this,
            [this](const QString& key, const ImageLoadError&) { onImageFailed(key); });
}

void AnniversaryGrid::setCards(QList<Card> cards)
{
    const auto same = [](const Card& a, const Card& b) {
        return a.id == b.id && a.title == b.title && a.coverURL == b.coverURL && a.years == b.years;
    };
    // The two-range std::equal is false on differing lengths, so only an identical list, compared
    // by id, title, cover and years, skips the relayout and repaint.
    if (std::equal(cards.begin(), cards.end(), m_cards.begin(), m_cards.end(), same))
        return;
    m_cards = std::move(cards);
    updateGeometry();
    update();
}

AnniversaryGrid::Cell AnniversaryGrid::cellFor(int width) const
{
    Cell cell;
    // n columns need n × 120 + (n − 1) × 8 points, hence the added spacing. At width 400: 408 /
    // 128 gives 3 columns, each (400 − 16) / 3 = 128 wide. Below 120 there is still one column.
    cell.columns = std::max(1, (width + ColumnSpacing) / (MinimumCellWidth + ColumnSpacing));
    // Clamped to 1 so a zero or negative width never yields an empty or negative cell.
    cell.width = std::max<qreal>(1, qreal(width - (cell.columns - 1) * ColumnSpacing) / cell.columns);
    return cell;
}

qreal AnniversaryGrid::coverHeight(const Card& card, qreal cellWidth) const
{
    // The recorded aspect of a loaded cover, else the 1.5 placeholder.
    return cellWidth * m_coverAspects.value(card.coverURL, PlaceholderAspect);
}

int AnniversaryGrid::badgeHeight() const
{
    return QFontMetrics(badgeFont(font())).height() + int(2 * BadgePaddingY);
}

qreal AnniversaryGrid::cardHeight(const Card& card, qreal cellWidth) const
{
    // Reserves the badge's full height below the cover even though painting lifts the badge onto
    // it.
    return coverHeight(card, cellWidth) + CardSpacing + badgeHeight() + CardSpacing + TitleHeight;
}

QList<QRectF> AnniversaryGrid::cardRects(int width) const
{
    const Cell cell = cellFor(width);
    QList<QRectF> rects;
    rects.reserve(m_cards.size());
    qreal top = 0;
    // Rects come out in card order, so rect i belongs to card i; cards in a row share a top but
    // keep their own heights.
    for (qsizetype rowStart = 0; rowStart < m_cards.size(); rowStart += cell.columns) {
        const qsizetype rowEnd = std::min(m_cards.size(), rowStart + cell.columns);
        qreal rowHeight = 0;
        for (qsizetype i = rowStart; i < rowEnd; ++i) {
            const qreal height = cardHeight(m_cards[i], cell.width);
            rowHeight = std::max(rowHeight, height);
            rects.append(QRectF((i - rowStart) * (cell.width + ColumnSpacing), top, cell.width, height));
        }
        // Spacing is added after the last row too; heightForWidth takes the lowest bottom, so it
        // does not count.
        top += rowHeight + RowSpacing;
    }
    return rects;
}

int AnniversaryGrid::heightForWidth(int width) const
{
    qreal bottom = 0;
    for (const QRectF& rect : cardRects(width))
        bottom = std::max(bottom, rect.bottom());
    // Rounded up so a fractional bottom is not clipped; no cards give 0.
    return int(std::ceil(bottom));
}

QSize AnniversaryGrid::sizeHint() const
{
    return {MinimumCellWidth, heightForWidth(MinimumCellWidth)};
}

QSize AnniversaryGrid::minimumSizeHint() const
{
    return {MinimumCellWidth, 0};
}

bool AnniversaryGrid::showsCover(int index) const
{
    // An out-of-range index reads a default card. True only once a cover has been painted at least
    // once and its URL has not failed since.
    const QString& url = m_cards.value(index).coverURL;
    return m_coverAspects.contains(url) && !m_failed.contains(url);
}

void AnniversaryGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> rects = cardRects(width());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        // The exposed area is widened by the shadow radius sideways and by BadgeLift upwards, so
        // cards just outside it are repainted too.
        if (rects[i].intersects(QRectF(event->rect()).adjusted(-CoverShadowRadius, -BadgeLift, CoverShadowRadius, 0)))
            paintCard(painter, m_cards[i], rects[i]);
    }
}

void AnniversaryGrid::paintCard(QPainter& painter, const Card& card, const QRectF& rect)
{
    const qreal dpr = devicePixelRatioF();
    const qreal cellWidth = rect.width();

    // The cover, asked for at the size it is drawn.
    QImage image;
    if (!card.coverURL.isEmpty() && !m_failed.contains(card.coverURL)) {
        // The height always uses the placeholder aspect, whatever the cover's own shape, so each
        // cell width maps to one cache key. A 128-wide cell at ratio 2 asks for 256 × 384.
        const QSize decodeSize(int(std::ceil(cellWidth * dpr)), int(std::ceil(cellWidth * PlaceholderAspect * dpr)));
        const BrindleImageCache::Lookup lookup = m_cache.request(card.coverURL, decodeSize);
        // A ready image is drawn; an error marks the URL failed at once; otherwise the key is
        // remembered so the loaded or failed signal can find this URL.
        if (!lookup.image.isNull())
            image = lookup.image;
        else if (lookup.error)
            m_failed.insert(card.coverURL);
        else
            m_loading.insert(BrindleImageCache::cacheKey(card.coverURL, decodeSize), card.coverURL);
    }
    qreal coverBottom;
    if (!image.isNull() && image.width() > 0) {
        const qreal aspect = qreal(image.height()) / image.width();
        if (!m_coverAspects.contains(card.coverURL)) {
            // Seen in the cache for the first time: the rows take its height from now on.
            m_coverAspects.insert(card.coverURL, aspect);
            // Card heights change with the aspect, so geometry is refreshed; queued, it runs after
            // this paint finishes. A 200 × 200 cover gives aspect 1.0 and shortens a 128-wide card
            // by 64 points.
            QMetaObject::invokeMethod(this, [this] { updateGeometry(); update(); }, Qt::QueuedConnection);
        }
        const QRectF cover(rect.topLeft(), QSizeF(cellWidth, cellWidth * aspect));
        paintCoverShadow(painter, cover);
        // The shadow was painted first so the cover hides its centre.
        painter.drawPixmap(cover.topLeft(),
                           coverThumbnail(card.coverURL, image, cover.size(), CoverCornerRadius, dpr, false));
        coverBottom = cover.bottom();
    } else {
        const QRectF placeholder(rect.topLeft(), QSizeF(cellWidth, cellWidth * PlaceholderAspect));
        painter.setPen(Qt::NoPen);
        painter.setBrush(SheetStyle::grey(0.3));
        painter.drawRoundedRect(placeholder, CoverCornerRadius, CoverCornerRadius);
        coverBottom = placeholder.bottom();
    }

    // The badge, lifted onto the cover's lower edge.
    const QFont badge = badgeFont(font());
    const QString badgeText = QString::number(card.years) + QApplication::translate("TodayInHistorySheet", " Years Ago");
    const QFontMetricsF badgeMetrics(badge);
    // Same height as badgeHeight, so painting matches the layout.
    const QSizeF badgeSize(badgeMetrics.horizontalAdvance(badgeText) + 2 * BadgePaddingX, badgeHeight());
    // Centred on the card; with spacing 8 and lift 12 the badge overlaps the cover's bottom by 4.
    const QRectF badgeRect(QPointF(rect.center().x() - badgeSize.width() / 2, coverBottom + CardSpacing - BadgeLift),
                           badgeSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SheetStyle::accent(palette()));
    // A radius of half the height gives round ends.
    painter.drawRoundedRect(badgeRect, badgeRect.height() / 2, badgeRect.height() / 2);
    painter.setFont(badge);
    painter.setPen(Qt::white);
    painter.drawText(badgeRect, Qt::AlignCenter, badgeText);

    // The title, two lines at most, from the top of its frame.
    const QFont title = SheetStyle::caption(font());
    painter.setFont(title);
    painter.setPen(SheetStyle::primary(palette()));
    const QFontMetricsF titleMetrics(title);
    // Adding BadgeLift back undoes the lift, so lines start TitleLift above the title frame the
    // layout reserved.
    qreal lineTop = badgeRect.bottom() + CardSpacing + BadgeLift - TitleLift;
    for (const QString& line : wrappedLines(card.title, title, cellWidth, TitleLines)) {
        painter.drawText(QRectF(rect.left(), lineTop, cellWidth, titleMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         line);
        lineTop += titleMetrics.height();
    }
}

void AnniversaryGrid::onImageLoaded(const QString& key, const QImage&)
{
    // Only keys this grid is waiting for trigger a repaint; that paint asks the cache again and
    // finds the image.
    if (m_loading.remove(key))
        update();
}

void AnniversaryGrid::onImageFailed(const QString& key)
{
    const auto it = m_loading.constFind(key);
    if (it == m_loading.constEnd())
        return;
    // The URL goes to m_failed, so later paints neither request it again nor leave the
    // placeholder.
    m_failed.insert(it.value());
    m_loading.erase(it);
    update();
}
