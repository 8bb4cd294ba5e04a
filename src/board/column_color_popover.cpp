/*
 * A popup frame for picking a column's colour. showFor records the column, paints the swatch in
 * the column's current colour and places the popup centred under the anchor, kept within the
 * screen horizontally. Clicking the swatch hides the popup and opens a non-native QColorDialog
 * parented to the popup's parent. Each colour selected there goes through changeColumnColor,
 * provided the column still exists and is live. On hide, the window's columnForColorPicker is
 * cleared if it still names this column.
 */
#include "board/column_color_popover.h"

#include "board/board_style.h"
#include "board/column_commands.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/color_hex.h"

#include <QColorDialog>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pixmap is drawn at twice the size with a device pixel ratio of 2. The half-pixel inset puts
// the one-pixel border on whole pixels.
QIcon swatchIcon(const QColor& color, const QSize& size)
{
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    return QIcon(pixmap);
}

} // namespace

ColumnColorPopover::ColumnColorPopover(ContentViewState& state, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_state(state), m_swatch(new QToolButton(this))
{
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(Width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto* title = new QLabel(tr("Column Color"), this);
    QFont font = BoardStyle::captionFont();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, BoardStyle::secondary(palette()));
    title->setPalette(titlePalette);
    layout->addWidget(title);
    m_swatch->setToolTip(tr("Pick Color"));
    m_swatch->setAccessibleName(tr("Pick Color"));
    // The icon fills the popover's width less both 12-pixel margins and 8 more: 120 − 24 − 8 = 88.
    m_swatch->setIconSize(QSize(Width - 24 - 8, 20));
    m_swatch->setAutoRaise(true);
    layout->addWidget(m_swatch);
    connect(m_swatch, &QToolButton::clicked, this, &ColumnColorPopover::openColorDialog);
}

BoardColumn* ColumnColorPopover::column() const
{
    return m_column;
}

QColorDialog* ColumnColorPopover::colorDialog() const
{
    return m_dialog;
}

void ColumnColorPopover::showFor(BoardColumn& column, QWidget* anchor)
{
    m_column = &column;
    updateSwatch();
    adjustSize();
    // The popup is centred horizontally under the anchor, with its top at the anchor's bottom
    // edge.
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() / 2 - width() / 2, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        // x is clamped so that the right edge stays on screen. With a screen spanning 0 to 1919
        // and a width of 120, an x of 1850 becomes 1799. The max keeps the upper bound from
        // falling below the lower one when the popup is wider than the screen.
        at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - width())));
    }
    move(at);
    show();
}

void ColumnColorPopover::updateSwatch()
{
    if (m_column)
        m_swatch->setIcon(swatchIcon(colorFromHex(m_column->colorHex()), m_swatch->iconSize()));
}

void ColumnColorPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Closed by a click outside (or for the dialog): the window's field follows.
    if (m_column && m_state.columnForColorPicker() == m_column)
        m_state.setColumnForColorPicker(nullptr);
}

void ColumnColorPopover::openColorDialog()
{
    // The lambda holds a QPointer, so a column deleted while the dialog is open is seen as null
    // when a colour arrives.
    const QPointer<BoardColumn> column = m_column;
    if (!column)
        return;
    // The popover makes way for the dialog, which outlives it.
    hide();
    // m_dialog is a QPointer, so a dialog that already closed and deleted itself is null here, and
    // the delete does nothing.
    delete m_dialog;
    m_dialog = new QColorDialog(colorFromHex(column->colorHex()), parentWidget());
    m_dialog->setOption(QColorDialog::ShowAlphaChannel);
    m_dialog->setOption(QColorDialog::DontUseNativeDialog);
    m_dialog->setWindowTitle(tr("Column Color"));
    // Deleting itself on close nulls m_dialog, so colorDialog reports a dialog only while it is
    // open.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QColorDialog::colorSelected, this, [column](const QColor& color) {
        if (column && column->isLive())
            changeColumnColor(*column, color);
    });
    // open shows the dialog window-modally and returns at once; colours arrive later through
    // colorSelected.
    m_dialog->open();
}
