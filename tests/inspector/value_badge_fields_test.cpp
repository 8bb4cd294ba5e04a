/*
 * Tests the value badges of the inspector. It covers the price placeholder, the colour and number
 * each fill takes from a rating, hours or a price, the commit that turns typed text into a stored
 * value, and the functions that format and parse values in a locale. Each commit is checked
 * against valueBadgeTypingChanges, which must predict beforehand whether the stored value will
 * change. US English is the locale wherever typed or shown text is compared.
 */
#include "inspector/value_badge_fields.h"
#include "inspector_test_support.h"
#include "support/default_locale.h"

#include <limits>
#include <variant>

namespace {

using ValueBadgeFieldsTest = InspectorTest;
using Colour = ValueBadgeFill::Colour;

// The qint64 extremes test rating fills and whole-number text at both ends of the range.
constexpr qint64 Max64 = std::numeric_limits<qint64>::max();
constexpr qint64 Min64 = std::numeric_limits<qint64>::min();

// A fixed locale rather than the machine's keeps the expected strings independent of where the
// tests run.
const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);

} // namespace

TEST_F(ValueBadgeFieldsTest, ThePricePlaceholderIsTheWholeEstimateUntilAPriceIsRecorded)
{
    const struct
    {
        const char* platforms;
        std::optional<QDate> released;
        std::optional<double> price;
        const char* placeholder;
    } cases[] = {
        {"PC, PlayStation 5", QDate(2021, 6, 1), std::nullopt, "$70"},
        {"Mystery Box", std::nullopt, std::nullopt, "$50"},
        {"Game Boy Color", QDate(1999, 6, 1), std::nullopt, "$30"},
        {"Nintendo 3DS", QDate(2013, 6, 1), std::nullopt, "$40"},
        {"PC", QDate(2021, 6, 1), 0.0, "0"},
        {"PC", QDate(2021, 6, 1), -4.5, "0"},
    };
    // Platforms and the release year choose the estimate, for example "$30" for a 1999 Game Boy
    // Color and "$50" with no date. Once a price is recorded, even zero or negative, the
    // placeholder is "0".
    for (const auto& c : cases) {
        game->setPlatforms(QString::fromUtf8(c.platforms));
        game->setReleaseDate(c.released ? std::optional(c.released->startOfDay()) : std::nullopt);
        game->setPurchasePrice(c.price);
        EXPECT_EQ(valueBadgePlaceholder(*game, ValueBadgeKind::PurchasePrice), QString::fromUtf8(c.placeholder)) << c.platforms;
    }
    // An estimate is truncated, never rounded or grouped.
    EXPECT_EQ(purchasePricePlaceholder(std::nullopt, 1234.99), QStringLiteral("$1234"));
}

TEST(ValueBadgeFills, FollowTheirBoundaries)
{
    // Ratings of 75 and above are green, 50 to 74 yellow and 1 to 49 red, all at 1. Zero and
    // below, down to the smallest qint64, are gray at 0.5.
    const std::pair<qint64, ValueBadgeFill> ratings[] = {
        {Max64, {Colour::Green, 1}}, {75, {Colour::Green, 1}}, {74, {Colour::Yellow, 1}}, {50, {Colour::Yellow, 1}},
        {49, {Colour::Red, 1}},      {1, {Colour::Red, 1}},    {0, {Colour::Gray, 0.5}},  {-5, {Colour::Gray, 0.5}},
        {Min64, {Colour::Gray, 0.5}},
    };
    for (const auto& [score, fill] : ratings)
        EXPECT_EQ(ratingFill(score), fill) << score;

    // Hours are blue at 0.8 only when positive. Zero, negative or absent hours take the gray fill.
    const std::pair<std::optional<double>, ValueBadgeFill> hours[] = {
        {0.4, {Colour::Blue, 0.8}}, {0.0, {Colour::Gray, 0.5}}, {-2.0, {Colour::Gray, 0.5}}, {std::nullopt, {Colour::Gray, 0.5}}};
    for (const auto& [value, fill] : hours)
        EXPECT_EQ(timeToBeatFill(value), fill) << value.value_or(-99);

    // Any recorded price is green at 0.8, zero and negative included; only an absent price is
    // gray.
    const std::pair<std::optional<double>, ValueBadgeFill> prices[] = {
        {49.99, {Colour::Green, 0.8}}, {0.0, {Colour::Green, 0.8}}, {-3.0, {Colour::Green, 0.8}}, {std::nullopt, {Colour::Gray, 0.5}}};
    for (const auto& [value, fill] : prices)
        EXPECT_EQ(purchasePriceFill(value), fill) << value.value_or(-99);
}

// What a commit stores, and whether it changes the value, which is told beforehand too.
TEST_F(ValueBadgeFieldsTest, ACommitStoresWhatTheTextReadsWithoutClamping)
{
    const DefaultLocale locale(UnitedStates);
    using Value = std::variant<std::monostate, qint64, double>; // monostate: absent
    const struct
    {
        ValueBadgeKind kind;
        const char* text;
        Value stored;
    } cases[] = {
        // An empty text makes an optional value absent; text that reads as no number
        // keeps it (77, 20 and 8 here).
        {ValueBadgeKind::Metascore, "", {}},
        {ValueBadgeKind::Metascore, "  ", {}},
        {ValueBadgeKind::Metascore, "great", qint64(77)},
        {ValueBadgeKind::Metascore, "150", qint64(150)},
        {ValueBadgeKind::Metascore, "-5", qint64(-5)},
        {ValueBadgeKind::Metascore, "9,223,372,036,854,775,807", Max64},
        {ValueBadgeKind::Metascore, "-9223372036854775808", Min64},
        {ValueBadgeKind::Metascore, "9223372036854775808", qint64(77)},
        {ValueBadgeKind::Metascore, "inf", qint64(77)},
        {ValueBadgeKind::Metascore, "1e3", qint64(77)},
        // The own rating keeps its value (40) for text that reads as no number.
        {ValueBadgeKind::MyRating, "", qint64(40)},
        {ValueBadgeKind::MyRating, "great", qint64(40)},
        {ValueBadgeKind::MyRating, "nan", qint64(40)},
        {ValueBadgeKind::MyRating, "99999999999999999999", qint64(40)},
        {ValueBadgeKind::MyRating, " 150 ", qint64(150)},
        {ValueBadgeKind::MyRating, "-5", qint64(-5)},
        {ValueBadgeKind::MyRating, "0", qint64(0)},
        {ValueBadgeKind::MyRating, "9223372036854775807", Max64},
        {ValueBadgeKind::MyRating, "-9,223,372,036,854,775,808", Min64},
        {ValueBadgeKind::PurchasePrice, "", {}},
        {ValueBadgeKind::PurchasePrice, "49.99", 49.99},
        {ValueBadgeKind::PurchasePrice, "$1,049.5", 1049.5},
        {ValueBadgeKind::PurchasePrice, "-$5", -5.0},
        {ValueBadgeKind::PurchasePrice, "($5)", -5.0},
        {ValueBadgeKind::PurchasePrice, "free", 20.0},
        {ValueBadgeKind::PurchasePrice, "$", 20.0},
        {ValueBadgeKind::PurchasePrice, "inf", 20.0},
        {ValueBadgeKind::PurchasePrice, "1e400", 20.0},
        {ValueBadgeKind::TimeToBeat, "12.5", 12.5},
        {ValueBadgeKind::TimeToBeat, "-3", -3.0},
        {ValueBadgeKind::TimeToBeat, "", {}},
        {ValueBadgeKind::TimeToBeat, "nan", 8.0},
        {ValueBadgeKind::TimeToBeat, "-inf", 8.0},
        // The value stored, as typed or as shown.
        {ValueBadgeKind::Metascore, "77", qint64(77)},
        {ValueBadgeKind::MyRating, "+40", qint64(40)},
        {ValueBadgeKind::PurchasePrice, "$20.00", 20.0},
        {ValueBadgeKind::TimeToBeat, " 8 ", 8.0},
    };
    // Every case starts from the same stored values, 77, 40, 20.0 and 8.0, so a value that was
    // kept can be told apart from a newly stored one.
    for (const auto& c : cases) {
        game->setMetascore(77);
        game->setMyRating(40);
        game->setPurchasePrice(20.0);
        game->setTimeToBeat(8.0);
        // The value is read before the commit, so the prediction made on the untouched game can be
        // checked against what the commit did.
        const QVariant before = game->value(valueBadgeGameField(c.kind));
        // "9223372036854775808" is one past the largest qint64, so it reads as no number and 77
        // stays. The grouped "9,223,372,036,854,775,807" reads as the largest value itself.
        const bool changes = valueBadgeTypingChanges(*game, c.kind, QString::fromUtf8(c.text));
        commitValueBadge(*game, c.kind, QString::fromUtf8(c.text));
        const QVariant value = game->value(valueBadgeGameField(c.kind));
        // The last four cases type the value already stored. Their text parses, yet the prediction
        // must be false.
        EXPECT_EQ(changes, value != before) << "told beforehand: " << c.text;
        // An absent value is an invalid QVariant. Whole values compare exactly, while prices and
        // hours compare within a few units in the last place.
        if (std::holds_alternative<std::monostate>(c.stored))
            EXPECT_FALSE(value.isValid()) << c.text;
        else if (const auto* whole = std::get_if<qint64>(&c.stored))
            EXPECT_EQ(value.toLongLong(), *whole) << c.text;
        else
            EXPECT_DOUBLE_EQ(value.toDouble(), std::get<double>(c.stored)) << c.text;
    }
}

TEST(ValueBadgeFormats, ShowAsTheLocaleWritesAndReadBackWhatTheyShow)
{
    // A whole price drops its fraction, and a single decimal is not padded, so 59.9 shows as
    // "$59.9". The minus sign goes before the currency sign.
    EXPECT_EQ(formatPurchasePrice(60, UnitedStates), QStringLiteral("$60"));
    EXPECT_EQ(formatPurchasePrice(59.9, UnitedStates), QStringLiteral("$59.9"));
    EXPECT_EQ(formatPurchasePrice(59.99, UnitedStates), QStringLiteral("$59.99"));
    EXPECT_EQ(formatPurchasePrice(-5, UnitedStates), QStringLiteral("-$5"));
    // Even the C locale shows the dollar sign.
    EXPECT_EQ(formatPurchasePrice(24.99, QLocale::c()), QStringLiteral("$24.99"));
    EXPECT_EQ(formatHours(12, UnitedStates), QStringLiteral("12"));
    EXPECT_EQ(formatHours(12.5, UnitedStates), QStringLiteral("12.5"));
    EXPECT_EQ(formatWholeNumber(85, UnitedStates), QStringLiteral("85"));

    // In each locale, every shown value must read back exactly, the qint64 extremes and a negative
    // price with a fraction included. So formatting may never round away or write anything that
    // parsing cannot recover.
    for (const char* name : {"en_US", "de_DE", "fr_FR", "sv_SE", "ar_EG", "hi_IN", "C"}) {
        const QLocale locale{QString::fromLatin1(name)};
        for (double price : {60.0, 59.99, -1234.5, 0.0})
            EXPECT_EQ(parsePurchasePrice(formatPurchasePrice(price, locale), locale), price) << name << " " << price;
        for (qint64 whole : {qint64(0), qint64(-5), Max64, Min64})
            EXPECT_EQ(parseWholeNumber(formatWholeNumber(whole, locale), locale), whole) << name << " " << whole;
        for (double hours : {12.0, 12.5, -0.5, 1500.0})
            EXPECT_EQ(parseHours(formatHours(hours, locale), locale), hours) << name << " " << hours;
    }
}
