#include "model/color_hex.h"

#include "model/character_ends.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

char32_t codePointAt(QStringView text, qsizetype index)
{
    const QChar c = text[index];
    if (c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[index + 1]);
    return c.unicode();
}

char32_t codePointBefore(QStringView text, qsizetype end)
{
    const QChar c = text[end - 1];
    if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[end - 2], c);
    return c.unicode();
}

int utf16Length(char32_t codePoint) { return QChar::requiresSurrogates(codePoint) ? 2 : 1; }

// Strips "#", spaces, quotes and other non-alphanumerics from both ends; letters and
// digits of any script stay.
QStringView trimToAlphanumerics(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const char32_t codePoint = codePointAt(text, begin);
        if (QChar::isLetterOrNumber(codePoint))
            break;
        begin += utf16Length(codePoint);
    }
    while (end > begin) {
        const char32_t codePoint = codePointBefore(text, end);
        if (QChar::isLetterOrNumber(codePoint))
            break;
        end -= utf16Length(codePoint);
    }
    return text.sliced(begin, end - begin);
}

// The hexadecimal number at the start of the text (after an optional 0x), up to the first
// character that is no hex digit; 0 when there is none. A number too long for 64 bits
// saturates: no length that the colour reads can hold one.
quint64 leadingHexNumber(QStringView text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.sliced(2);
    constexpr quint64 limit = std::numeric_limits<quint64>::max() >> 4;
    quint64 value = 0;
    for (QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        value = value <= limit ? value * 16 + quint64(digit) : std::numeric_limits<quint64>::max();
    }
    return value;
}

} // namespace

QColor colorFromHex(const QString& text)
{
    const QStringView digits = trimToAlphanumerics(text);
    const quint64 value = leadingHexNumber(digits);
    int alpha = 255;
    int red = 0;
    int green = 0;
    int blue = 0;
    // The length of the trimmed text decides the layout, not the number of digits read.
    switch (graphemeClusterCount(digits.toString())) {
    case 8:
        alpha = int((value >> 24) & 0xff);
        red = int((value >> 16) & 0xff);
        green = int((value >> 8) & 0xff);
        blue = int(value & 0xff);
        break;
    case 6:
        red = int((value >> 16) & 0xff);
        green = int((value >> 8) & 0xff);
        blue = int(value & 0xff);
        break;
    case 3:
        red = int((value >> 8) & 0xf) * 17;
        green = int((value >> 4) & 0xf) * 17;
        blue = int(value & 0xf) * 17;
        break;
    default: break;
    }
    return QColor::fromRgb(red, green, blue, alpha);
}

QString hexFromColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    if (!rgb.isValid())
        return QStringLiteral("#000000");
    // Halves round away from zero: 0.5 gives 128. A channel of an extended colour may lie
    // outside 0 to 1; it is held to one byte so the text stays "#" and six digits.
    const auto byte = [](float component) {
        return int(std::lround(std::clamp(double(component), 0.0, 1.0) * 255.0));
    };
    return QString::asprintf("#%02X%02X%02X", byte(rgb.redF()), byte(rgb.greenF()), byte(rgb.blueF()));
}
