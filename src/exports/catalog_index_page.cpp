/*
 * Cuts the index's lines into pages and paints each page. indexGeometry derives the whole layout
 * from the device alone. paginateIndex and paintIndexPage both call it and measure every line
 * through fittedLine, so a line takes the same height when counted as when painted. Pagination
 * fills the three columns of a page left to right, then starts a new page, until the rows run out.
 */
#include "exports/catalog_index_page.h"

#include "exports/catalog_page.h"
#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "model/color_hex.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ExportStyle;

namespace {

constexpr qreal kIndexPadding = 32;
constexpr qreal kIndexSectionSpacing = 20;
constexpr qreal kIndexColumnSpacing = 24;
constexpr qreal kIndexLineSpacing = 4;
// Above a header line, so it stands apart from the games of the column before.
constexpr qreal kIndexHeaderPadding = 8;

const TextStyle kIndexHeadingStyle{24, QFont::Black, white};
const TextStyle kIndexPageLabelStyle{12, QFont::Bold, gray};
const TextStyle kIndexGameStyle{7, QFont::Normal, gray};

// The header's colour comes from the row. An empty hex is only used when measuring line metrics in
// indexGeometry.
TextStyle headerLineStyle(const QString& colorHex)
{
    return {8, QFont::ExtraBold, colorFromHex(colorHex)};
}

QString pageLabel(int pageNumber)
{
    return QStringLiteral("INDEX PAGE %1").arg(pageNumber);
}

// Where the parts of an index page lie. Nothing depends on the page's lines: the three
// columns share the width equally, filled or not.
struct IndexGeometry
{
    QRectF content;     // inside the padding
    qreal headerHeight = 0;
    qreal columnsTop = 0;
    qreal columnWidth = 0;
    qreal columnHeight = 0;
    qreal gameLineHeight = 0;
    // The most lines a header may wrap to: as many as an empty column holds.
    int headerMaxLines = 1;
};

IndexGeometry indexGeometry(const QPaintDevice* device)
{
    IndexGeometry geometry;
    geometry.content = CatalogPage::frame.adjusted(kIndexPadding, kIndexPadding, -kIndexPadding, -kIndexPadding);
    const FittedText heading = fitText(QStringLiteral("INDEX"), kIndexHeadingStyle, geometry.content.width(), device);
    const FittedText label = fitText(pageLabel(1), kIndexPageLabelStyle, geometry.content.width(), device);
    // The header is as tall as the taller of the heading and the page label; only their heights
    // are used, so the label's number does not matter here.
    geometry.headerHeight = std::max(heading.size.height(), label.size.height());
    // The columns start below the header, a gap, the divider and another gap.
    geometry.columnsTop = geometry.content.top() + geometry.headerHeight + kIndexSectionSpacing
                        + CatalogPage::dividerThickness + kIndexSectionSpacing;
    // Three equal columns and two gaps: a content width of 500 gives (500 − 48) / 3 ≈ 150.7.
    geometry.columnWidth = (geometry.content.width() - kIndexColumnSpacing * (IndexPage::columnCount - 1))
                         / IndexPage::columnCount;
    // The spacer below the columns keeps its gap.
    geometry.columnHeight = geometry.content.bottom() - kIndexSectionSpacing - geometry.columnsTop;
    // An empty text measured in the game style gives one line's height; every game line uses it.
    geometry.gameLineHeight = fitText(QString(), kIndexGameStyle, geometry.columnWidth, device).size.height();
    const FittedText headerLine = fitText(QString(), headerLineStyle(QString()), geometry.columnWidth, device);
    // After the padding, the first line takes lineHeight and each further line lineSpacing. A
    // height of 600 with padding 8, lineHeight 11 and lineSpacing 12 gives 1 + floor(581 / 12) =
    // 49 lines. A negative result is clamped, so a header always gets at least one line.
    geometry.headerMaxLines =
        1 + std::max(0, int(std::floor((geometry.columnHeight - kIndexHeaderPadding - headerLine.lineHeight)
                                       / headerLine.lineSpacing)));
    return geometry;
}

FittedText fittedLine(const IndexRow& row, const IndexGeometry& geometry, const QPaintDevice* device)
{
    if (row.isHeader)
        return fitText(row.text.toUpper(), headerLineStyle(row.hexColor), geometry.columnWidth, device,
                       geometry.headerMaxLines);
    return fitText(row.text, kIndexGameStyle, geometry.columnWidth, device);
}

qreal lineHeight(const IndexRow& row, const IndexGeometry& geometry, const QPaintDevice* device)
{
    if (!row.isHeader)
        return geometry.gameLineHeight;
    // The header's padding counts as part of its height, just as when it is painted.
    return kIndexHeaderPadding + fittedLine(row, geometry, device).size.height();
}

} // namespace

std::vector<IndexPage> paginateIndex(const QList<IndexRow>& rows, const QPaintDevice* device)
{
    const IndexGeometry geometry = indexGeometry(device);
    std::vector<IndexPage> pages;
    // `next` is shared by all pages and columns, so the rows are taken strictly in order.
    qsizetype next = 0;
    while (next < rows.size()) {
        IndexPage& page = pages.emplace_back();
        // Pages are numbered by their count, starting at 1.
        page.pageNumber = int(pages.size());
        for (QList<IndexRow>& column : page.columns) {
            qreal used = 0;
            while (next < rows.size() && column.size() < IndexPage::maxLinesPerColumn) {
                // Spacing comes only between lines. With 100 already used, a spacing of 4 and a
                // game line of 9, needed is 113.
                const qreal needed = used + (column.isEmpty() ? 0 : kIndexLineSpacing)
                                   + lineHeight(rows[next], geometry, device);
                // A column always takes its first line: headers are kept short enough
                // to fit an empty one.
                if (!column.isEmpty() && needed > geometry.columnHeight)
                    break;
                // Every column takes at least one row while rows remain, so each page uses up at
                // least one and the outer loop ends.
                column.append(rows[next++]);
                used = needed;
            }
        }
    }
    return pages;
}

void paintIndexPage(QPainter& painter, const IndexPage& page)
{
    const QPaintDevice* device = painter.device();
    const IndexGeometry geometry = indexGeometry(device);
    CatalogPage::fillBackground(painter, CatalogPage::listBackground);

    // The header's two texts stand on one bottom edge.
    const QRectF& content = geometry.content;
    const qreal headerBottom = content.top() + geometry.headerHeight;
    const FittedText heading = fitText(QStringLiteral("INDEX"), kIndexHeadingStyle, content.width(), device);
    const FittedText label = fitText(pageLabel(page.pageNumber), kIndexPageLabelStyle, content.width(), device);
    heading.paint(painter, QRectF(content.left(), headerBottom - heading.size.height(), content.width(),
                                  heading.size.height()));
    label.paint(painter, QRectF(content.left(), headerBottom - label.size.height(), content.width(), label.size.height()),
                Qt::AlignRight);
    CatalogPage::paintDivider(painter,
                              QRectF(content.left(), headerBottom + kIndexSectionSpacing, content.width(),
                                     CatalogPage::dividerThickness),
                              withOpacity(gray, 0.3));

    // Painting repeats the measurement: top moves down by padding, height and spacing, matching
    // `needed` in paginateIndex.
    for (int c = 0; c < IndexPage::columnCount; ++c) {
        const qreal left = content.left() + c * (geometry.columnWidth + kIndexColumnSpacing);
        qreal top = geometry.columnsTop;
        for (const IndexRow& row : page.columns[size_t(c)]) {
            const FittedText line = fittedLine(row, geometry, device);
            const qreal padding = row.isHeader ? kIndexHeaderPadding : 0;
            line.paint(painter, QRectF(left, top + padding, geometry.columnWidth, line.size.height()));
            top += padding + line.size.height() + kIndexLineSpacing;
        }
    }
}
