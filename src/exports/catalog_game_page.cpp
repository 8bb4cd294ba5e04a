/*
 * Paints one game page of the catalogue. The header has the catalogue's name above a row with the
 * tray symbol and the column's name, and the page number aligned right; the name row and the
 * number share one bottom edge. Below it come a divider in the column's colour and a grid of up to
 * eight cards, two per row. The column is looked up through page.column, and each game through its
 * position in page.games within snapshot.games.
 */
#include "exports/catalog_game_page.h"

#include "exports/catalog_game_cell.h"
#include "exports/catalog_page.h"
#include "exports/export_snapshot.h"
#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "model/color_hex.h"

#include <QPainter>

#include <algorithm>

using namespace ExportStyle;

namespace {

constexpr qreal kGamePagePadding = 32;
constexpr qreal kGamePageSpacing = 20;
constexpr qreal kGridSpacing = 16;
constexpr int kGridRows = 4;
constexpr int kGridColumns = 2;
constexpr qreal kTitleSpacing = 4;
constexpr qreal kNameRowSpacing = 8;

} // namespace

void paintGamePage(QPainter& painter, const ExportSnapshot& snapshot, const GamePage& page, const QList<QImage>& covers)
{
    const QPaintDevice* device = painter.device();
    const ExportColumn& column = snapshot.columns[page.column];
    // The column's colour tints the symbol, the divider and every card's platforms.
    const QColor columnColor = colorFromHex(column.colorHex);
    CatalogPage::fillBackground(painter, CatalogPage::listBackground);
    const QRectF content = CatalogPage::frame.adjusted(kGamePagePadding, kGamePagePadding, -kGamePagePadding,
                                                       -kGamePagePadding);

    // The header: the catalogue's name over the column's, and the page number, all on one
    // bottom edge.
    const FittedText catalogName = fitText(QStringLiteral("BRINDLEMOOR CATALOG"), {10, QFont::Black, gray},
                                           content.width(), device);
    const FittedText pageLabel = fitText(QStringLiteral("PAGE %1").arg(page.pageNumber), {12, QFont::Bold, gray},
                                         content.width(), device);
    // The name gets what is left after the page label, the symbol, the gap beside it, two default
    // spacings and a spacer's length, so it never runs into the page number.
    const qreal nameWidth = content.width() - pageLabel.size.width() - 2 * defaultSpacing - defaultSpacerLength
                          - defaultTextSize - kNameRowSpacing;
    const FittedText columnName = fitText(column.name, {28, QFont::ExtraBold, white}, nameWidth, device, 1, 0.6);
    // The row is at least the symbol's height, so a shrunk name does not shrink the symbol's slot.
    const qreal nameRowHeight = std::max(defaultTextSize, columnName.size.height());
    const qreal headerHeight = catalogName.size.height() + kTitleSpacing + nameRowHeight;
    const qreal headerBottom = content.top() + headerHeight;

    catalogName.paint(painter, QRectF(content.topLeft(), catalogName.size));
    // The name row ends on headerBottom, just under the catalogue's name.
    const QRectF nameRow(content.left(), headerBottom - nameRowHeight, content.width(), nameRowHeight);
    paintSymbolCentred(painter, QStringLiteral("tray.full.fill"),
                       QRectF(nameRow.left(), nameRow.top(), defaultTextSize, nameRowHeight), defaultTextSize,
                       columnColor);
    // The name starts after the symbol and the gap, centred on the row's middle.
    columnName.paint(painter, QRectF(nameRow.left() + defaultTextSize + kNameRowSpacing,
                                     nameRow.center().y() - columnName.size.height() / 2, nameWidth,
                                     columnName.size.height()));
    // The label spans the full width and is aligned right, with its bottom on headerBottom.
    pageLabel.paint(painter, QRectF(content.left(), headerBottom - pageLabel.size.height(), content.width(),
                                    pageLabel.size.height()),
                    Qt::AlignRight);

    const qreal dividerTop = headerBottom + kGamePageSpacing;
    CatalogPage::paintDivider(painter, QRectF(content.left(), dividerTop, content.width(), 0), columnColor);

    // Every cell, filled or not, takes half of its row.
    const qreal gridTop = dividerTop + CatalogPage::dividerThickness + kGamePageSpacing;
    // Two columns and one gap: a content width of 500 gives cells (500 − 16) / 2 = 242 wide.
    const qreal cellWidth = (content.width() - kGridSpacing * (kGridColumns - 1)) / kGridColumns;
    // Games beyond the eighth are not painted.
    const qsizetype shown = std::min<qsizetype>(qsizetype(page.games.size()), kGridRows * kGridColumns);
    for (qsizetype i = 0; i < shown; ++i) {
        // i % 2 picks the column and i / 2 the row. For i = 5 that is the right column of the
        // third row, with top at gridTop + 2 × (145 + 16) = gridTop + 322.
        const qreal left = content.left() + qreal(i % kGridColumns) * (cellWidth + kGridSpacing);
        const qreal top = gridTop + qreal(i / kGridColumns) * (CatalogGameCell::height + kGridSpacing);
        const ExportGame& game = snapshot.games[size_t(page.games[size_t(i)])];
        CatalogGameCell::paint(painter, QRectF(left, top, cellWidth, CatalogGameCell::height), game, columnColor,
                               covers.value(i));
    }
}
