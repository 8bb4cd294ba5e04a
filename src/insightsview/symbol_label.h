#pragma once

#include <QtGlobal>

class QColor;
class QHBoxLayout;
class QLabel;
class QString;
class QWidget;

// One of our symbols in a colour, `size` pixels square, as a label for a layout.
QLabel* symbolLabel(const QString& name, const QColor& color, qreal size, QWidget* parent);

// A row of a symbol and the heading after it, kept at the leading edge.
QHBoxLayout* symbolHeading(const QString& name, const QColor& color, qreal size, QLabel* heading, QWidget* parent);
