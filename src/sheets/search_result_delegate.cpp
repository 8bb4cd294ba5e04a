/*
 * Lays out and paints each row of the search result list and turns left-button clicks on a row's
 * button or info symbol into signals. layoutRow is the one source of geometry for both paint and
 * editorEvent, so hit tests always match what is drawn. It places parts from the right edge inward
 * and gives the text whatever width is left. The row kind, result, thumbnail and trailing part are
 * read from the model for each row at paint time. m_pressedIndex and m_pressedPart keep the
 * pressed button drawn sunken until the mouse is released.
 */
#include "sheets/search_result_delegate.h"

#include "sheets/search_results_model.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QtMath>

#include <algorithm>

namespace {

constexpr int HorizontalPadding = 10;
constexpr int Spacing = 8;
constexpr int InfoSize = 16;
constexpr int ButtonHeight = 22;
constexpr int ButtonPadding = 12;
constexpr int MarkSymbolSize = 14;
constexpr int BadgeSymbolSize = 13;
constexpr int ThumbnailRadius = 4;
constexpr int PlusSize = 18;

// The badge text uses the bold subheadline font; layoutRow measures with it and paintResultRow
// draws with it, so the badge is sized for the text it shows.
QFont badgeFont(const QFont& base)
{
    QFont font = SheetStyle::subheadline(base);
    font.setBold(true);
    return font;
}

// Integer halving sets the top: a height of 22 centred at y 24 starts at 13.
QRect centeredVertically(int x, int centerY, QSize size)
{
    return QRect(x, centerY - size.height() / 2, size.width(), size.height());
}

} // namespace

// The view becomes the delegate's parent; the model and view are held by reference and must
// outlive the delegate.
SearchResultDelegate::SearchResultDelegate(const SearchResultsModel& model, QAbstractItemView& view,
                                           Appearance appearance)
    : QStyledItemDelegate(&view)
    , m_model(model)
    , m_view(view)
    , m_appearance(std::move(appearance))
{
}

// The custom row always reads "Create"; result rows use the appearance's title, such as "Add".
QString SearchResultDelegate::buttonTitle(int row) const
{
    return m_model.kindAt(row) == SearchResultsModel::RowKind::Custom ? tr("Create") : m_appearance.actionTitle;
}

// Width is the title's advance plus 12 px on each side, at a fixed height of 22: a 30 px title
// gives a 54×22 button.
QSize SearchResultDelegate::buttonSize(const QString& title) const
{
    const QFontMetrics metrics(SheetStyle::body(m_view.font()));
    return QSize(metrics.horizontalAdvance(title) + 2 * ButtonPadding, ButtonHeight);
}

SearchResultDelegate::RowLayout SearchResultDelegate::layoutRow(const QRect& rowRect, int row) const
{
    RowLayout layout;
    const QRect content = rowRect.adjusted(HorizontalPadding, 0, -HorizontalPadding, 0);
    // QRect::center of a 47 px row at top 0 is (0 + 46) / 2 = 23; the +1 centres the parts on 24.
    const int centerY = content.center().y() + 1;
    // The thumbnail slot sits at the content's left edge at the fixed 75×35, whatever the
    // picture's own size.
    layout.thumbnail = centeredVertically(content.left(), centerY, SearchResultsModel::ThumbnailSize);

    // From the right: the button (or the mark), the badge, the info button; the text
    // takes what is left.
    int right = content.right() + 1;
    const bool isCustom = m_model.kindAt(row) == SearchResultsModel::RowKind::Custom;
    // The custom row gets the default ActionOnly trailing, so it takes the button branch without
    // calling trailingAt, which reads a result the custom row does not have.
    const SearchRowTrailing trailing = isCustom ? SearchRowTrailing() : m_model.trailingAt(row);
    if (trailing.kind == SearchRowTrailing::Kind::AddedMark) {
        const QFontMetrics metrics(SheetStyle::subheadline(m_view.font()));
        // Mark width is the 14 px symbol, a 4 px gap, the "Added" text and 4 px after it; the
        // height is the larger of symbol and text.
        const QSize size(MarkSymbolSize + 4 + metrics.horizontalAdvance(tr("Added")) + 4,
                         std::max(MarkSymbolSize, metrics.height()));
        layout.addedMark = centeredVertically(right - size.width(), centerY, size);
        right = layout.addedMark.left();
    } else {
        const QSize size = buttonSize(buttonTitle(row));
        layout.button = centeredVertically(right - size.width(), centerY, size);
        right = layout.button.left();
        if (trailing.kind == SearchRowTrailing::Kind::InLibrary) {
            const QFont font = badgeFont(m_view.font());
            // Never truncated: the name takes its full width, as far as the row reaches (a
            // name may be a million characters long; it is measured only that far).
            const qreal nameWidth =
                std::min<qreal>(content.width(), advanceUpTo(trailing.columnName, font, content.width()));
            // Badge width is 10 px padding, the 13 px symbol, a 4 px gap, the name and 10 px
            // padding: a 60.3 px name rounds up to 61, giving 98 px.
            const QSize badge(10 + BadgeSymbolSize + 4 + qCeil(nameWidth) + 10, QFontMetrics(font).height() + 10);
            // An 8 px gap separates the badge from the button.
            layout.badge = centeredVertically(right - 8 - badge.width(), centerY, badge);
            right = layout.badge.left();
        }
    }
    // The custom row gets no info rect, so partAt never reports Info there.
    if (!isCustom) {
        layout.info = centeredVertically(right - Spacing - InfoSize, centerY, QSize(InfoSize, InfoSize));
        right = layout.info.left();
    }
    // QRect::right is left + width − 1, so the +1 starts the gap just past the thumbnail.
    const int textLeft = layout.thumbnail.right() + 1 + Spacing;
    // Clamped at 0 so a crowded row gets an empty text rect rather than a negative width.
    layout.text = QRect(textLeft, content.top(), std::max(0, right - Spacing - textLeft), content.height());
    return layout;
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every row is the view's full width at the fixed RowHeight, whatever its content.
    return QSize(option.rect.width(), RowHeight);
}

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RowLayout layout = layoutRow(option.rect, index.row());
    // save and restore keep this row's font, pen and hints from leaking into the next row painted.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_model.kindAt(index.row()) == SearchResultsModel::RowKind::Custom)
        paintCustomRow(*painter, layout);
    else
        paintResultRow(*painter, layout, index.row());
    painter->restore();
}

void SearchResultDelegate::paintCustomRow(QPainter& painter, const RowLayout& layout) const
{
    const QPalette& palette = m_view.palette();
    const qreal dpr = m_view.devicePixelRatioF();
    const QPixmap plus =
        SheetStyle::symbol(QStringLiteral("plus.circle.fill"), SheetStyle::accent(palette), PlusSize, dpr);
    QRectF symbol(0, 0, PlusSize, PlusSize);
    // The plus symbol is centred in the thumbnail slot.
    symbol.moveCenter(QRectF(layout.thumbnail).center());
    painter.drawPixmap(symbol, plus, QRectF(plus.rect()));

    QFont font = SheetStyle::body(m_view.font());
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(SheetStyle::secondary(palette));
    // The custom row is only ever row 0, so its label is read through the model's display role for
    // that row.
    const QString text = m_model.data(m_model.index(0)).toString();
    painter.drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, layout.text.width()));

    // Sunken only while the press that started on row 0's button is still held.
    const bool pressed = m_pressedIndex.isValid() && m_pressedIndex.row() == 0 && m_pressedPart == Part::Button;
    paintButton(painter, layout.button, tr("Create"), pressed);
}

void SearchResultDelegate::paintResultRow(QPainter& painter, const RowLayout& layout, int row) const
{
    const QPalette& palette = m_view.palette();
    const qreal dpr = m_view.devicePixelRatioF();
    const RAWGGameItem& result = m_model.resultAt(row);

    const QImage thumbnail = m_model.thumbnailAt(row);
    // A null thumbnail shows a spinner of radius 8, which turns only when setSpinnerPhase is
    // called and the row is repainted.
    if (thumbnail.isNull()) {
        SheetStyle::paintSpinner(painter, QRectF(layout.thumbnail).center(), 8, m_spinnerPhase,
                                 SheetStyle::secondary(palette));
    } else {
        // deviceIndependentSize divides the pixel size by the image's device pixel ratio, so a
        // high-density picture is drawn at its logical size, centred in the slot, and may be
        // smaller than 75×35.
        const QSizeF shown = thumbnail.deviceIndependentSize();
        const QRectF target(QRectF(layout.thumbnail).center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
        // The clip rounds the picture's own corners rather than the slot's.
        QPainterPath clip;
        clip.addRoundedRect(target, ThumbnailRadius, ThumbnailRadius);
        painter.save();
        painter.setClipPath(clip);
        painter.drawImage(target, thumbnail);
        painter.restore();
    }

    const QFont body = SheetStyle::body(m_view.font());
    // The two-line block (headline height + 2 + caption height) is centred in the text rect, and
    // only when the appearance asks for it and the result has a release date.
    if (m_appearance.showsReleaseLine && result.released) {
        const QFont headline = SheetStyle::headline(m_view.font());
        const QFont caption = SheetStyle::caption(m_view.font());
        const QFontMetrics headlineMetrics(headline);
        const QFontMetrics captionMetrics(caption);
        const int blockHeight = headlineMetrics.height() + 2 + captionMetrics.height();
        QRect line(layout.text.left(), layout.text.center().y() - blockHeight / 2 + 1, layout.text.width(),
                   headlineMetrics.height());
        painter.setFont(headline);
        painter.setPen(SheetStyle::primary(palette));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         headlineMetrics.elidedText(result.name, Qt::ElideRight, line.width()));
        // bottom() is top + height − 1, so +3 leaves the 2 px gap that blockHeight counted.
        line = QRect(line.left(), line.bottom() + 3, line.width(), captionMetrics.height());
        painter.setFont(caption);
        painter.setPen(SheetStyle::secondary(palette));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         captionMetrics.elidedText(*result.released, Qt::ElideRight, line.width()));
    } else {
        // When the release line is wanted but the result has no date, the name stays in the
        // headline font, alone and centred.
        const QFont font = m_appearance.showsReleaseLine ? SheetStyle::headline(m_view.font()) : body;
        painter.setFont(font);
        painter.setPen(SheetStyle::primary(palette));
        painter.drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(result.name, Qt::ElideRight, layout.text.width()));
    }

    const QPixmap info = SheetStyle::symbol(QStringLiteral("info.circle"), SheetStyle::secondary(palette), InfoSize, dpr);
    // Result rows always have an info rect, so the symbol is always drawn.
    painter.drawPixmap(QRectF(layout.info), info, QRectF(info.rect()));

    const SearchRowTrailing trailing = m_model.trailingAt(row);
    if (trailing.kind == SearchRowTrailing::Kind::AddedMark) {
        const QColor green = SheetStyle::green(palette);
        const QPixmap check = SheetStyle::symbol(QStringLiteral("checkmark.circle.fill"), green, MarkSymbolSize, dpr);
        const QRect symbol = centeredVertically(layout.addedMark.left(), layout.addedMark.center().y() + 1,
                                                QSize(MarkSymbolSize, MarkSymbolSize));
        painter.drawPixmap(QRectF(symbol), check, QRectF(check.rect()));
        painter.setFont(SheetStyle::subheadline(m_view.font()));
        painter.setPen(green);
        painter.drawText(layout.addedMark.adjusted(MarkSymbolSize + 4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("Added"));
        // The mark replaces the button: layoutRow gave no button rect, and returning here skips
        // paintButton.
        return;
    }
    if (trailing.kind == SearchRowTrailing::Kind::InLibrary) {
        const QColor color = trailing.columnColor;
        QPainterPath capsule;
        // A corner radius of half the height turns the rect into a capsule.
        capsule.addRoundedRect(QRectF(layout.badge), layout.badge.height() / 2.0, layout.badge.height() / 2.0);
        painter.fillPath(capsule, SheetStyle::withOpacity(color, 0.2));
        const QPixmap tray = SheetStyle::symbol(QStringLiteral("tray.full.fill"), color, BadgeSymbolSize, dpr);
        const QRect symbol = centeredVertically(layout.badge.left() + 10, layout.badge.center().y() + 1,
                                                QSize(BadgeSymbolSize, BadgeSymbolSize));
        painter.drawPixmap(QRectF(symbol), tray, QRectF(tray.rect()));
        painter.setFont(badgeFont(m_view.font()));
        painter.setPen(color);
        const QRect name = layout.badge.adjusted(10 + BadgeSymbolSize + 4, 0, -10, 0);
        // The inner width leaves out the padding and the symbol; the badge was sized from this
        // same name, so the width only falls short when layoutRow capped it at the row's width.
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                         elidedLine(trailing.columnName, painter.font(), name.width()));
    }
    const bool pressed = m_pressedIndex.isValid() && m_pressedIndex.row() == row && m_pressedPart == Part::Button;
    paintButton(painter, layout.button, m_appearance.actionTitle, pressed);
}

void SearchResultDelegate::paintButton(QPainter& painter, const QRect& rect, const QString& title, bool pressed) const
{
    QStyleOptionButton button;
    button.initFrom(&m_view);
    button.rect = rect;
    button.text = title;
    // Sunken while held, raised otherwise; the button is always drawn enabled.
    button.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    painter.setFont(SheetStyle::body(m_view.font()));
    // The style measures the title with the body font just set on the painter.
    button.fontMetrics = painter.fontMetrics();
    m_view.style()->drawControl(QStyle::CE_PushButton, &button, &painter, &m_view);
}

SearchResultDelegate::Part SearchResultDelegate::partAt(const RowLayout& layout, const QPoint& position) const
{
    // An empty rect contains no point, so a row with the Added mark has no Button part and the
    // custom row has no Info part.
    if (layout.button.contains(position))
        return Part::Button;
    if (layout.info.contains(position))
        return Part::Info;
    return Part::None;
}

bool SearchResultDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    const auto type = event->type();
    // Moves, keys and other events are left to the view.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // The layout is rebuilt from option.rect exactly as paint builds it, so the hit test matches
    // the drawing.
    const Part part = partAt(layoutRow(option.rect, index.row()), mouse->position().toPoint());

    // A press or a double-click records where it landed; returning true on a part keeps the view
    // from handling that press itself.
    if (type != QEvent::MouseButtonRelease) {
        m_pressedIndex = index;
        m_pressedPart = part;
        // Repaints the row so the button shows sunken.
        m_view.viewport()->update(option.rect);
        return part != Part::None;
    }
    // A click counts when it is released over the part it was pressed on.
    const bool clicked = part != Part::None && part == m_pressedPart && m_pressedIndex == index;
    // Press state is cleared on every left release, wherever it lands.
    m_pressedIndex = QPersistentModelIndex();
    m_pressedPart = Part::None;
    m_view.viewport()->update(option.rect);
    // A release off the part, on another row or after a press on no part emits nothing and goes to
    // the view.
    if (!clicked)
        return false;
    // The rows passed are model rows, which count the custom row when it is present.
    if (part == Part::Info)
        Q_EMIT infoClicked(index.row());
    else if (m_model.kindAt(index.row()) == SearchResultsModel::RowKind::Custom)
        Q_EMIT createClicked();
    else
        Q_EMIT actionClicked(index.row());
    return true;
}
