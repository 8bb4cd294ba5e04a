#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;

// What every painting of the collection exports shares: the named colours of a dark
// picture, text styles in points, and the rounded panels the cards lie on. The exports
// paint in points on any painter: an image at ratio 2 or a PDF page at 72 dots per inch.
namespace ExportStyle {

// The standard named colours, in their dark-appearance shades.
inline const QColor red{0xFF, 0x45, 0x3A};
inline const QColor orange{0xFF, 0x9F, 0x0A};
inline const QColor yellow{0xFF, 0xD6, 0x0A};
inline const QColor green{0x30, 0xD1, 0x58};
inline const QColor cyan{0x64, 0xD2, 0xFF};
inline const QColor blue{0x0A, 0x84, 0xFF};
inline const QColor purple{0xBF, 0x5A, 0xF2};
inline const QColor pink{0xFF, 0x37, 0x5F};
inline const QColor gray{0x8E, 0x8E, 0x93};
inline const QColor white{0xFF, 0xFF, 0xFF};
// The application's accent colour.
inline const QColor accent = blue;

QColor withOpacity(QColor color, qreal opacity);

// The platform's standard gap between the children of a stack, and the least length of a
// spacer that states none.
constexpr qreal defaultSpacing = 8;
constexpr qreal defaultSpacerLength = 8;
// The size of a symbol drawn "at the default text size".
constexpr qreal defaultTextSize = 13;

// A text style: the application font at `size` points and a weight. The rounded design
// is the same font at the named weight.
struct TextStyle
{
    qreal size = defaultTextSize;
    QFont::Weight weight = QFont::Normal;
    QColor color = white;
    // Extra space after every character, in points. fitText applies it; the font does not
    // carry it, as a PDF page would drop it.
    qreal tracking = 0;
};

// The style's font for a device, scaled so that `size` is in the painter's units (points)
// whatever the device's resolution. Hinting is off, so text measures the same on every
// device.
QFont font(const TextStyle& style, const QPaintDevice* device, qreal scale = 1.0);

// Fills a rounded rectangle (the exports' continuous corners drawn as circular ones).
void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);
// Outlines one, one point wide.
void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);
// A symbol `size` points square, centred in `frame`.
void paintSymbolCentred(QPainter& painter, const QString& name, const QRectF& frame, qreal size, const QColor& color);

} // namespace ExportStyle
