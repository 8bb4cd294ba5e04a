#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QPixmap>
#include <QString>

class QLabel;
class QPainter;
class QPointF;

// The text styles, colours and symbols the sheets share, taken from the widget's own
// font and palette so they follow a dark theme. Sizes are in logical pixels.
namespace SheetStyle {

// The system font at a size and weight; where a design asks for rounded letters, the
// same font (the platform has no rounded face).
QFont font(const QFont& base, int pixelSize, QFont::Weight weight);

QFont title2(const QFont& base);
QFont body(const QFont& base);
QFont headline(const QFont& base);
QFont subheadline(const QFont& base);
QFont caption(const QFont& base);
QFont caption2(const QFont& base);
QFont callout(const QFont& base);

QColor primary(const QPalette& palette);
QColor secondary(const QPalette& palette);
QColor accent(const QPalette& palette);
QColor green(const QPalette& palette);
QColor red(const QPalette& palette);
QColor withOpacity(QColor color, qreal opacity);
// The neutral grey of placeholders, outlines and steps that are not possible.
QColor grey(qreal opacity);

// One of our symbols in a colour, `size` pixels square, drawn once per look and kept.
QPixmap symbol(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio);

// A label of a text in a font and colour.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

// A sunken line between two parts of a sheet or panel.
QFrame* divider(QWidget* parent, QFrame::Shape shape = QFrame::HLine);

// A small activity indicator: twelve spokes, the brightest at `phase` (counted modulo 12).
void paintSpinner(QPainter& painter, const QPointF& center, qreal radius, int phase, const QColor& color);
constexpr int SpinnerSteps = 12;
constexpr int SpinnerStepMs = 80;

} // namespace SheetStyle
