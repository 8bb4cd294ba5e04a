#pragma once

#include <QtGlobal>

class QColor;
class QLabel;
class QString;
class QWidget;

// One of our symbols in a colour, `size` pixels square, as a label for a layout.
QLabel* symbolLabel(const QString& name, const QColor& color, qreal size, QWidget* parent);
