#pragma once

#include <QColor>
#include <QString>

#include <array>

// A colour from hexadecimal text of three, six or eight digits (eight carry alpha
// first); any other length gives opaque black. Never fails.
QColor colorFromHex(const QString& text);

// "#RRGGBB" in upper case, opacity not written; "#000000" for a colour with no sRGB form.
QString hexFromColor(const QColor& color);

// The value of one hexadecimal digit (either case), or -1 for any other character. Inline
// and by table: the store reads 32 of them for every game's id as the library loads.
inline int hexDigitValue(QChar c)
{
    static constexpr std::array<signed char, 128> Values = [] {
        std::array<signed char, 128> values{};
        values.fill(-1);
        for (int digit = 0; digit < 10; ++digit)
            values['0' + digit] = char(digit);
        for (int digit = 0; digit < 6; ++digit)
            values['a' + digit] = values['A' + digit] = char(10 + digit);
        return values;
    }();
    const char16_t u = c.unicode();
    return u < Values.size() ? Values[u] : -1;
}
