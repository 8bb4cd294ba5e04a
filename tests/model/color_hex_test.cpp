#include "model/color_hex.h"

#include <gtest/gtest.h>

namespace {

struct Rgba
{
    int red, green, blue, alpha;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

Rgba rgbaOf(const QColor& color) { return {color.red(), color.green(), color.blue(), color.alpha()}; }

} // namespace

TEST(ColorFromHex, ReadsThreeSixOrEightCharactersAfterTrimming)
{
    const Rgba black{0, 0, 0, 255};
    const std::pair<QString, Rgba> cases[] = {
        {QStringLiteral("#FF453A"), {255, 69, 58, 255}},
        {QStringLiteral("FF453A"), {255, 69, 58, 255}},
        {QStringLiteral("  FF453A\n"), {255, 69, 58, 255}},
        {QStringLiteral("\"#ff453a\","), {255, 69, 58, 255}},
        {QStringLiteral("abc"), {0xAA, 0xBB, 0xCC, 255}},
        {QStringLiteral("#abc"), {0xAA, 0xBB, 0xCC, 255}},
        {QStringLiteral("FFF"), {255, 255, 255, 255}},
        {QStringLiteral("80FF0000"), {255, 0, 0, 128}},
        // The prefix counts toward the length: eight characters read as alpha first.
        {QStringLiteral("0xFF0000"), {255, 0, 0, 0}},
        {QStringLiteral("0X1"), {0, 0, 17, 255}},
        {QStringLiteral("12345"), black},
        {QString(), black},
        {QStringLiteral("#"), black},
        {QStringLiteral("GGGGGG"), black},
        // Digits are read up to the first character that is no hex digit.
        {QStringLiteral("12ZZ56"), {0, 0, 0x12, 255}},
        // A text far longer than any colour neither overflows nor reads as one.
        {QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), black},
        // Letters of any script stay; what is trimmed is only non-alphanumerics.
        {QStringLiteral("ÄBCDEF"), black},
        {QString::fromUtf8("FF453A\xF0\x9F\x98\x80"), {255, 69, 58, 255}},
        // Characters count as the user sees them: an accented letter or a letter outside
        // the basic plane counts once.
        {QString::fromUtf8("1234e\xCC\x81" "F"), {0x01, 0x23, 0x4E, 255}},
        {QString::fromUtf8("AB\xF0\x9D\x90\x80"), {0, 0xAA, 0xBB, 255}},
    };
    for (const auto& [text, expected] : cases) {
        const QColor color = colorFromHex(text);
        EXPECT_EQ(color.spec(), QColor::Rgb) << text.toStdString();
        EXPECT_EQ(rgbaOf(color), expected) << text.toStdString();
    }
}

TEST(HexFromColor, WritesRoundedRgbWithoutOpacity)
{
    const std::pair<QColor, const char*> cases[] = {
        {QColor::fromRgbF(1.0f, 0.5f, 0.0f), "#FF8000"},
        {QColor::fromRgbF(1.0f, 0.5f, 0.0f, 0.25f), "#FF8000"},
        {QColor::fromRgb(255, 69, 58), "#FF453A"},
        {QColor::fromRgb(10, 11, 12, 0), "#0A0B0C"},
        {QColor::fromHsv(0, 255, 255), "#FF0000"},
        {QColor::fromCmyk(255, 0, 255, 0), "#00FF00"},
        {QColor(), "#000000"},
        // Extended sRGB reaches past 0 and 1; each channel is held to one byte.
        {QColor::fromRgbF(1.5f, -0.25f, 0.5f), "#FF0080"},
        {QColor::fromRgbF(-3.0f, 2.0f, 1.0f), "#00FFFF"},
    };
    for (const auto& [color, expected] : cases)
        EXPECT_EQ(hexFromColor(color), QString::fromUtf8(expected)) << expected;
}

TEST(HexFromColor, RoundTripsEveryWholeComponent)
{
    for (int v = 0; v < 256; ++v) {
        const QString hex = QString::asprintf("#%02X%02X%02X", v, 255 - v, (v * 7) % 256);
        const QColor color = colorFromHex(hex);
        EXPECT_EQ(hexFromColor(color), hex);
        EXPECT_EQ(rgbaOf(colorFromHex(hexFromColor(color))), rgbaOf(color)) << hex.toStdString();
    }
}
