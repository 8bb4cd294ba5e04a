/*
 * Builds fixed-size labels that show a tinted symbol pixmap, and rows that pair one with a heading
 * pushed to the leading edge.
 */
#include "insightsview/symbol_label.h"

#include "widgets/symbol_image.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

QLabel* symbolLabel(const QString& name, const QColor& color, qreal size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // parent must not be null, because its pixel ratio sets the pixmap's resolution.
    label->setPixmap(symbolImage(name, color, size, parent->devicePixelRatioF()));
    label->setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    return label;
}

QHBoxLayout* symbolHeading(const QString& name, const QColor& color, qreal size, QLabel* heading, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(symbolLabel(name, color, size, parent));
    row->addWidget(heading);
    row->addStretch(1);
    return row;
}
