/*
 * Shows one media gallery thumbnail on top of CachedAsyncImage, with its look chosen from the load
 * phase and whether the image is local. The image or state fill is painted inside a rounded clip.
 * The star badge and coloured stroke come from the marks and are drawn over it unclipped. Custom
 * items get a delete badge. A context menu asks for either cover, and a left click released inside
 * the widget emits tapped.
 */
#include "inspector/smart_gallery_image.h"

#include "widgets/cover_thumbnail.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_image.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int BadgeInset = 4;
constexpr qreal StrokeWidth = 2;
constexpr qreal StarSize = 9;
constexpr qreal StarPadding = 4;
constexpr qreal FailureSymbolSize = 18;
constexpr int DeleteSymbolSize = 14;
constexpr qreal DeleteDiscSize = 12;

QColor yellow()
{
    return QColor(255, 204, 0);
}

// "minus.circle.fill" in red over a white disc, so the bar shows white.
class DeleteBadge : public QAbstractButton
{
public:
    explicit DeleteBadge(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFixedSize(DeleteSymbolSize, DeleteSymbolSize);
        setAccessibleName(QStringLiteral("Delete"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // The white disc is 2 px narrower than the symbol and sits under it.
        painter.drawEllipse(centre, DeleteDiscSize / 2, DeleteDiscSize / 2);
        painter.drawPixmap(0, 0, symbolImage(QStringLiteral("minus.circle.fill"), SheetStyle::red(palette()),
                                             DeleteSymbolSize, devicePixelRatioF()));
    }
};

} // namespace

SmartGalleryImage::SmartGalleryImage(const MediaGalleryItem& item, GalleryThumbnailMarks marks, const QSize& size,
                                     QWidget* parent)
    : CachedAsyncImage(parent)
    , m_marks(marks)
    , m_deleteBadge(new DeleteBadge(this))
    , m_menu(new QMenu(this))
{
    setFixedSize(size);
    setDecodeSize(size);
    setCursor(Qt::PointingHandCursor);
    setContent([this](QPainter& painter, const QRect& rect, const CachedAsyncImage&) { paintThumbnail(painter, rect); });

    // The delete badge sits at the top-left inset, opposite the star badge at the top right.
    m_deleteBadge->move(BadgeInset, BadgeInset);
    connect(m_deleteBadge, &QAbstractButton::clicked, this, &SmartGalleryImage::deleteRequested);
    connect(m_menu->addAction(QStringLiteral("Set as Main Cover Art")), &QAction::triggered, this,
            &SmartGalleryImage::setMainRequested);
    connect(m_menu->addAction(QStringLiteral("Set as Vertical Cover Art")), &QAction::triggered, this,
            &SmartGalleryImage::setVerticalRequested);
    setItem(item);
}

void SmartGalleryImage::setItem(const MediaGalleryItem& item)
{
    m_item = item;
    // Only custom items can be deleted, so only they show the badge.
    m_deleteBadge->setVisible(item.isCustom);
    setAccessibleName(item.image);
    // Loads again when the text changes while shown.
    setUrl(withoutCoverMarker(item.image));
}

void SmartGalleryImage::setMarks(GalleryThumbnailMarks marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
    update();
}

QColor SmartGalleryImage::strokeColor() const
{
    switch (m_marks.stroke) {
    case GalleryStroke::Yellow: return yellow();
    case GalleryStroke::Accent: return SheetStyle::accent(palette());
    case GalleryStroke::Clear: break;
    }
    // Clear gives a transparent colour, which paintThumbnail takes as "no stroke".
    return Qt::transparent;
}

bool SmartGalleryImage::isLocal() const
{
    return url().value_or(QString()).startsWith(QLatin1String("file://"));
}

SmartGalleryImage::Look SmartGalleryImage::look() const
{
    // A loaded image always shows the picture. Until then, a remote image shows a plain
    // placeholder, whether loading or failed. A local one shows the failure symbol or a loading
    // fill.
    if (phase() == Phase::Success)
        return Look::Picture;
    if (!isLocal())
        return Look::Placeholder;
    return phase() == Phase::Failure ? Look::Failure : Look::Loading;
}

void SmartGalleryImage::paintThumbnail(QPainter& painter, const QRect& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect), CornerRadius, CornerRadius);
    // The clip is saved and restored so that it cuts only the picture's corners, not the badge or
    // stroke drawn afterwards.
    painter.save();
    painter.setClipPath(frame);
    switch (look()) {
    case Look::Picture:
        painter.drawPixmap(rect.topLeft(), coverThumbnail(url().value_or(QString()), image(), rect.size(), CornerRadius,
                                                          devicePixelRatioF(), false, Qt::KeepAspectRatioByExpanding));
        break;
    case Look::Loading: painter.fillRect(rect, SheetStyle::grey(0.1)); break;
    case Look::Failure: {
        painter.fillRect(rect, SheetStyle::grey(0.15));
        const QPixmap symbol = symbolImage(QStringLiteral("photo.badge.exclamationmark"),
                                           SheetStyle::withOpacity(SheetStyle::red(palette()), 0.6), FailureSymbolSize,
                                           devicePixelRatioF());
        painter.drawPixmap(QRectF(rect).center() - QPointF(FailureSymbolSize, FailureSymbolSize) / 2, symbol);
        break;
    }
    case Look::Placeholder: painter.fillRect(rect, SheetStyle::grey(0.2)); break;
    }
    painter.restore();

    if (m_marks.star)
        paintStarBadge(painter, rect);
    if (const QColor stroke = strokeColor(); stroke.alpha() > 0) {
        // Drawn inside the frame, so the whole line shows.
        painter.setPen(QPen(stroke, StrokeWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so an inset of half its width keeps the full 2 px inside
        // the rect, and the radius shrinks by the same amount to stay concentric.
        const qreal inset = StrokeWidth / 2;
        painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), CornerRadius - inset,
                                CornerRadius - inset);
    }
}

void SmartGalleryImage::paintStarBadge(QPainter& painter, const QRect& rect) const
{
    const qreal diameter = StarSize + 2 * StarPadding;
    // The disc is 9 + 2×4 = 17 wide. For a thumbnail from x 0 to 79, it starts at 80 − 4 − 17 = 59
    // and ends 4 px from the edge.
    const QRectF disc(rect.right() + 1 - BadgeInset - diameter, rect.top() + BadgeInset, diameter, diameter);
    painter.setPen(Qt::NoPen);
    // A soft shadow just below the disc.
    painter.setBrush(QColor(0, 0, 0, 40));
    // Two shadow layers sit 1 px lower: a wider faint one and a disc-sized darker one.
    painter.drawEllipse(disc.translated(0, 1).adjusted(-1, -1, 1, 1));
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(disc.translated(0, 1));
    painter.setBrush(yellow());
    painter.drawEllipse(disc);
    const QPixmap star = symbolImage(QStringLiteral("star.fill"), Qt::black, StarSize, devicePixelRatioF());
    painter.drawPixmap(disc.center() - QPointF(StarSize, StarSize) / 2, star);
}

void SmartGalleryImage::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Only a left press is accepted; other presses pass on to the parent.
    event->setAccepted(m_pressed);
}

void SmartGalleryImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release inside the widget, so dragging out before
    // release cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT tapped();
}

void SmartGalleryImage::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is a child of the thumbnail and opens without blocking.
    m_menu->popup(event->globalPos());
}
