/*
 * Converts between the inspector's numeric badges and a game's values: each ValueBadgeKind maps to
 * a game field, a display text, a placeholder and a fill, and typed text is read back through a
 * parser for each kind. Parsing first strips spaces and format marks and normalises the minus
 * sign, so text the locale wrote reads back. Prices go through the US-dollar locale and also
 * accept a bracketed negative form. readTypedValue is the one place that decides what a typed text
 * means, and both the change check and the commit use it, so the two agree.
 */
#include "inspector/value_badge_fields.h"

#include "insights/us_dollars.h"

#include <cmath>

namespace {

using Colour = ValueBadgeFill::Colour;

// This is drawn for a missing or zero value.
const ValueBadgeFill HalfGray{Colour::Gray, 0.5};

// The text without what a person types or a locale writes around a number: spaces of
// every width (grouping in some locales) and direction marks; its minus sign, whichever
// the locale writes, becomes the plain one that every locale reads.
QString numberText(const QString& text, const QLocale& locale)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        // Other_Format covers the direction marks some locales put around numbers, and isSpace
        // also catches no-break and narrow no-break grouping spaces.
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            plain.append(c);
    }
    QString minus = locale.negativeSign();
    // Format marks are stripped from the locale's sign too, because they were already removed from
    // the text and would otherwise stop the sign from matching.
    minus.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    if (!minus.isEmpty())
        plain.replace(minus, QStringLiteral("-"));
    // U+2212, the typographic minus, is accepted whatever the locale.
    plain.replace(QChar(0x2212), u'-');
    return plain;
}

std::optional<double> finiteNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // Infinity and NaN spellings that the locale may accept are refused, so only finite values
    // come back.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// How many of up to `maxDigits` fraction digits the value needs once rounded to them.
int fractionDigitsNeeded(double value, int maxDigits)
{
    // The value is rounded to the full digit count first. For example, 2.50 with 2 digits gives
    // 250, one trailing zero is dropped, and 1 digit remains; 3.0 gives 300 and 0 digits.
    double scaled = std::round(std::abs(value) * std::pow(10.0, maxDigits));
    // A value too large to scale becomes infinite here and then needs no fraction digits.
    if (!std::isfinite(scaled))
        return 0;
    int digits = maxDigits;
    while (digits > 0 && std::fmod(scaled, 10.0) == 0) {
        scaled /= 10;
        --digits;
    }
    return digits;
}

} // namespace

ValueBadgeFill ratingFill(qint64 score)
{
    // For example, a score of 75 or more is green, 50–74 is yellow, 1–49 is red, and zero or a
    // negative score is half grey.
    if (score >= 75)
        return {Colour::Green, 1};
    if (score >= 50)
        return {Colour::Yellow, 1};
    if (score >= 1)
        return {Colour::Red, 1};
    return HalfGray;
}

ValueBadgeFill purchasePriceFill(std::optional<double> price)
{
    // Any stored price, zero included, is green; only an absent price is grey.
    return price ? ValueBadgeFill{Colour::Green, 0.8} : HalfGray;
}

ValueBadgeFill timeToBeatFill(std::optional<double> hours)
{
    // Unlike a price, zero hours counts as no value.
    return hours && *hours > 0 ? ValueBadgeFill{Colour::Blue, 0.8} : HalfGray;
}

QString purchasePricePlaceholder(std::optional<double> price, double estimatedMSRP)
{
    // With a price stored, the placeholder is a plain 0 rather than the estimate.
    if (price)
        return QStringLiteral("0");
    // The estimate is a whole number of dollars; truncated all the same, and never
    // converted when it is no finite number.
    const double whole = std::isfinite(estimatedMSRP) ? std::trunc(estimatedMSRP) : 0;
    // For example, an estimate of 59.99 shows as $59, and NaN shows as $0.
    return QLatin1Char('$') + QString::number(whole, 'f', 0);
}

QString formatPurchasePrice(double price, const QLocale& locale)
{
    // The locale's own negative currency form may be "($5)"; a sign reads plainer.
    const QString amount = formatUSDollars(std::abs(price), fractionDigitsNeeded(price, DollarCents), locale);
    // The sign comes from the US-dollar locale, the same locale parsePurchasePrice reads with.
    return price < 0 ? usDollarLocale(locale).negativeSign() + amount : amount;
}

std::optional<double> parsePurchasePrice(const QString& text, const QLocale& locale)
{
    const QLocale form = usDollarLocale(locale);
    QString plain = numberText(text, form);
    // A bracketed amount is the accounting form of a negative, so the brackets are taken off
    // before the number is read.
    const bool bracketed = plain.startsWith(u'(') && plain.endsWith(u')');
    if (bracketed)
        plain = plain.mid(1, plain.size() - 2);
    // USD is removed before US, because removing US first would leave a stray D.
    plain.remove(QStringLiteral("USD"), Qt::CaseInsensitive);
    plain.remove(QStringLiteral("US"), Qt::CaseInsensitive);
    plain.remove(u'$');
    const std::optional<double> amount = finiteNumber(plain, form);
    // A bracketed amount that is already negative, such as (-5), is refused rather than turned
    // positive, while (5) reads as -5.
    if (!amount || (bracketed && *amount < 0))
        return std::nullopt;
    return bracketed ? -*amount : *amount;
}

QString formatWholeNumber(qint64 value, const QLocale& locale)
{
    return locale.toString(value);
}

std::optional<qint64> parseWholeNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const qint64 value = locale.toLongLong(numberText(text, locale), &ok);
    // A whole number takes no fraction, so 4.5 reads as no value.
    return ok ? std::optional(value) : std::nullopt;
}

QString formatHours(double hours, const QLocale& locale)
{
    // Hours show at most one decimal: 12.0 shows as 12, and 12.34 as 12.3.
    return locale.toString(hours, 'f', fractionDigitsNeeded(hours, 1));
}

std::optional<double> parseHours(const QString& text, const QLocale& locale)
{
    return finiteNumber(numberText(text, locale), locale);
}

Game::Field valueBadgeGameField(ValueBadgeKind kind)
{
    switch (kind) {
    case ValueBadgeKind::PurchasePrice: return Game::Field::PurchasePrice;
    case ValueBadgeKind::Metascore: return Game::Field::Metascore;
    case ValueBadgeKind::MyRating: return Game::Field::MyRating;
    case ValueBadgeKind::TimeToBeat: return Game::Field::TimeToBeat;
    }
    Q_UNREACHABLE();
}

QString valueBadgeText(const Game& game, ValueBadgeKind kind, const QLocale& locale)
{
    switch (kind) {
    case ValueBadgeKind::PurchasePrice:
        return game.purchasePrice() ? formatPurchasePrice(*game.purchasePrice(), locale) : QString();
    case ValueBadgeKind::Metascore: return game.metascore() ? formatWholeNumber(*game.metascore(), locale) : QString();
    // The own rating is not optional, so it always shows a number, 0 included.
    case ValueBadgeKind::MyRating: return formatWholeNumber(game.myRating(), locale);
    case ValueBadgeKind::TimeToBeat: return game.timeToBeat() ? formatHours(*game.timeToBeat(), locale) : QString();
    }
    Q_UNREACHABLE();
}

QString valueBadgePlaceholder(const Game& game, ValueBadgeKind kind)
{
    switch (kind) {
    case ValueBadgeKind::PurchasePrice: return purchasePricePlaceholder(game.purchasePrice(), game.estimatedMSRP());
    case ValueBadgeKind::Metascore: return QStringLiteral("N/A");
    case ValueBadgeKind::MyRating:
    case ValueBadgeKind::TimeToBeat: return QStringLiteral("0");
    }
    Q_UNREACHABLE();
}

ValueBadgeFill valueBadgeFill(const Game& game, ValueBadgeKind kind)
{
    switch (kind) {
    case ValueBadgeKind::PurchasePrice: return purchasePriceFill(game.purchasePrice());
    // An absent Metascore is drawn as a score of 0, which is half grey.
    case ValueBadgeKind::Metascore: return ratingFill(game.metascore().value_or(0));
    case ValueBadgeKind::MyRating: return ratingFill(game.myRating());
    case ValueBadgeKind::TimeToBeat: return timeToBeatFill(game.timeToBeat());
    }
    Q_UNREACHABLE();
}

namespace {

// Hands `use` the value the text reads as for `kind`, with the game's getter and setter of
// that value. A typo is no wish to remove the value: only a blank text makes an optional
// value absent, and text that reads as no value (a blank own rating included) hands
// nothing.
template <class Use>
void readTypedValue(ValueBadgeKind kind, const QString& text, const QLocale& locale, Use use)
{
    const bool blank = text.trimmed().isEmpty();
    // Blank text hands over a default-constructed optional, which makes the value absent;
    // unreadable text calls nothing.
    const auto useOptional = [&](const auto& read, auto get, auto set) {
        using Value = decltype(read(text));
        if (blank)
            use(Value(), get, set);
        else if (const Value value = read(text))
            use(value, get, set);
    };
    switch (kind) {
    case ValueBadgeKind::PurchasePrice:
        useOptional([&](const QString& typed) { return parsePurchasePrice(typed, locale); }, &Game::purchasePrice,
                    &Game::setPurchasePrice);
        break;
    case ValueBadgeKind::Metascore:
        useOptional([&](const QString& typed) { return parseWholeNumber(typed, locale); }, &Game::metascore,
                    &Game::setMetascore);
        break;
    case ValueBadgeKind::MyRating:
        // The own rating has no absent state, so blank or unreadable text leaves it untouched.
        if (const std::optional<qint64> rating = parseWholeNumber(text, locale))
            use(*rating, &Game::myRating, &Game::setMyRating);
        break;
    case ValueBadgeKind::TimeToBeat:
        useOptional([&](const QString& typed) { return parseHours(typed, locale); }, &Game::timeToBeat,
                    &Game::setTimeToBeat);
        break;
    }
}

} // namespace

bool valueBadgeTypingChanges(const Game& game, ValueBadgeKind kind, const QString& text, const QLocale& locale)
{
    bool changes = false;
    // When readTypedValue hands over nothing, changes stays false, so unreadable text offers no
    // undo step.
    readTypedValue(kind, text, locale, [&](const auto& value, auto get, auto) { changes = (game.*get)() != value; });
    return changes;
}

void commitValueBadge(Game& game, ValueBadgeKind kind, const QString& text, const QLocale& locale)
{
    // The setter runs only for text that readTypedValue accepts; any other text leaves the game as
    // it is.
    readTypedValue(kind, text, locale, [&](const auto& value, auto, auto set) { (game.*set)(value); });
}
