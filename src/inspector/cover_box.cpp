/*
 * Shows the game's cover in a box as wide as the inspector rows. A CachedAsyncImage child fills
 * the box and draws through paintCover, which gives either the fitted picture clipped to rounded
 * corners or a tinted box with a controller symbol. watch follows the panel's game and reloads
 * when the cover changes. loadCover resolves the display text and hands it to the image, and
 * fitHeight sets the height from the loaded picture's proportions or from the 16:9 default. A left
 * press and release inside the box opens the viewer.
 */
#include "inspector/cover_box.h"

#include "inspector/cover_display.h"
#include "inspector/game_details_panel_state.h"
#include "inspector/inspector_field_style.h"
#include "widgets/cached_async_image.h"
#include "widgets/symbol_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal CoverCornerRadius = 6;
constexpr qreal PlaceholderSymbolSize = 22;

QPainterPath roundedBox(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, CoverCornerRadius, CoverCornerRadius);
    return path;
}

// Run by the image widget. In the Success phase it shows the picture centred in `rect`; in any
// other phase it shows the placeholder.
void paintCover(QPainter& painter, const QRect& rect, const CachedAsyncImage& view)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(roundedBox(rect));
    if (view.phase() == CachedAsyncImage::Phase::Success) {
        const QPixmap pixmap = view.fittedPixmap(rect.size());
        const QSizeF size = pixmap.deviceIndependentSize();
        // Centred by the picture's device-independent size, so a pixmap at a high pixel ratio
        // still lands in the middle. The half-pixel shift is the same as the placeholder's.
        painter.drawPixmap(QPointF(rect.center()) - QPointF(size.width(), size.height()) / 2 + QPointF(0.5, 0.5), pixmap);
        return;
    }
    const QColor gray = InspectorFieldStyle::gray();
    painter.fillPath(roundedBox(rect), InspectorFieldStyle::withOpacity(gray, 0.2));
    const QPixmap symbol =
        symbolImage(QStringLiteral("gamecontroller"), view.palette().color(QPalette::WindowText), PlaceholderSymbolSize,
                    view.devicePixelRatioF());
    painter.drawPixmap(QPointF(rect.center()) - QPointF(PlaceholderSymbolSize, PlaceholderSymbolSize) / 2 + QPointF(0.5, 0.5),
                       symbol);
}

} // namespace

CoverBox::CoverBox(GameDetailsPanelState& panel, QWidget* parent)
    : QWidget(parent)
    , m_panel(panel)
    , m_image(new CachedAsyncImage(this))
{
    setCursor(Qt::PointingHandCursor);
    // Clicks pass through the image to the box, whose press and release handlers open the viewer.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->setContent(paintCover);
    // A finished load changes the phase, and with it the height the picture asks for.
    connect(m_image, &CachedAsyncImage::phaseChanged, this, &CoverBox::fitHeight);
    connect(&panel, &GameDetailsPanelState::gameChanged, this, &CoverBox::watch);
    watch(panel.game());
}

void CoverBox::setRowWidth(int width)
{
    // The same width keeps the current fixed size, with no refit.
    if (width == m_rowWidth)
        return;
    m_rowWidth = width;
    fitHeight();
}

void CoverBox::watch(Game* game)
{
    // The old game's connection is dropped first, so only the game now shown can reload the cover.
    disconnect(m_gameConnection);
    m_game = game;
    if (game) {
        m_gameConnection = connect(game, &Game::changed, this, [this](Game::Field field) {
            if (field == Game::Field::CoverURL)
                loadCover();
        });
    }
    loadCover();
}

void CoverBox::loadCover()
{
    m_displayString = m_game ? coverDisplayString(m_panel.mediaStore(), m_game->coverURL()) : QString();
    // No cover fails at once into the placeholder.
    m_image->setUrl(m_displayString.isEmpty() ? std::nullopt : std::optional(m_displayString));
    // A changed cover starts afresh, also when it names the same picture: a file that
    // failed before may be there now.
    if (m_image->isVisible())
        m_image->load();
    fitHeight();
}

void CoverBox::fitHeight()
{
    double height = emptyCoverBoxHeight(m_rowWidth);
    // Only a successful load with a picture sets the height from its shape. For example, rows 300
    // wide and an 800×600 picture give 300·600/800 = 225, against 168.75, rounded to 169, without
    // one.
    if (m_image->phase() == CachedAsyncImage::Phase::Success && !m_image->image().isNull()) {
        const QSizeF picture = m_image->image().deviceIndependentSize();
        // A zero-width picture keeps the empty-box height rather than dividing by zero.
        if (picture.width() > 0)
            height = m_rowWidth * picture.height() / picture.width();
    }
    // Fixed in both directions, so the layout can't stretch the box away from the picture's shape.
    setFixedSize(m_rowWidth, int(std::lround(height)));
    update();
}

void CoverBox::resizeEvent(QResizeEvent*)
{
    // The image child always covers the whole box.
    m_image->setGeometry(rect());
}

void CoverBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint rounded backdrop drawn beneath the image child.
    painter.fillPath(roundedBox(rect()),
                     InspectorFieldStyle::withOpacity(InspectorFieldStyle::controlBackground(palette()), 0.2));
}

void CoverBox::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the click; a press with any other button disarms it.
    m_isPressed = event->button() == Qt::LeftButton;
}

void CoverBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release, with the release inside the box, so dragging
    // out before letting go cancels it.
    const bool clicked = m_isPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_isPressed = false;
    if (clicked)
        openCoverViewer(m_panel);
}
