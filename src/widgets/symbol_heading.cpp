/*
 * Builds a heading row: a SymbolLabel that paints a symbol pixmap at its fixed size, then a title
 * label, in a horizontal layout with no margins. The shorter makeSymbolHeading passes one colour
 * for both symbol and title.
 */
#include "widgets/symbol_heading.h"

#include "widgets/sheet_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

SymbolLabel::SymbolLabel(QString name, qreal size, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_size(size)
    , m_color(std::move(color))
{
    // Rounded up to whole pixels, so a size of 23.2 gives a 24 by 24 widget.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

void SymbolLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The pixmap is asked for at this widget's device pixel ratio and drawn at the origin.
    painter.drawPixmap(QPointF(0, 0), SheetStyle::symbol(m_name, m_color, m_size, devicePixelRatioF()));
}

QWidget* makeSymbolHeading(const QString& symbol, qreal symbolSize, const QString& title, const QFont& font,
                           const QColor& color, int spacing, QWidget* parent)
{
    return makeSymbolHeading(symbol, symbolSize, color, title, font, color, spacing, parent);
}

QWidget* makeSymbolHeading(const QString& symbol, qreal symbolSize, const QColor& symbolColor, const QString& title,
                           const QFont& font, const QColor& titleColor, int spacing, QWidget* parent)
{
    // Both children are parented to the heading, so deleting the heading deletes them too.
    auto* heading = new QWidget(parent);
    auto* row = new QHBoxLayout(heading);
    // With no margins, only `spacing` separates symbol and title.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(new SymbolLabel(symbol, symbolSize, symbolColor, heading));

    row->addWidget(SheetStyle::label(title, font, titleColor, heading));
    return heading;
}
