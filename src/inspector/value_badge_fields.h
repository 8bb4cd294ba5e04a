#pragma once

#include "model/game.h"

#include <QLocale>
#include <QString>

#include <optional>

// The four numeric fields of the inspector, drawn as small coloured value badges: what
// each shows, its placeholder, its fill, and how a typed text is stored. Text is read
// and written in the user's locale; nothing is clamped. Infinite, not-a-number and
// out-of-range text counts as unreadable.
enum class ValueBadgeKind { PurchasePrice, Metascore, MyRating, TimeToBeat };

// A badge's fill: a system colour at an opacity.
struct ValueBadgeFill
{
    enum class Colour { Gray, Green, Yellow, Red, Blue };
    Colour colour = Colour::Gray;
    qreal opacity = 1;

    friend bool operator==(const ValueBadgeFill&, const ValueBadgeFill&) = default;
};

// A score or rating: 75 and up green, 50 to 74 yellow, 1 to 49 red, else half gray.
ValueBadgeFill ratingFill(qint64 score);
// Any recorded price, zero and negative ones included, is green at 80 %.
ValueBadgeFill purchasePriceFill(std::optional<double> price);
// Blue at 80 % for more than zero hours.
ValueBadgeFill timeToBeatFill(std::optional<double> hours);

// "$" and the whole estimate without a price, "0" with one.
QString purchasePricePlaceholder(std::optional<double> price, double estimatedMSRP);

// US dollars in the locale's currency form with up to two fraction digits ($60, $59.9,
// $59.99); the reading takes the amount with or without "$".
QString formatPurchasePrice(double price, const QLocale& locale);
std::optional<double> parsePurchasePrice(const QString& text, const QLocale& locale);
// A whole number of the full signed 64-bit range.
QString formatWholeNumber(qint64 value, const QLocale& locale);
std::optional<qint64> parseWholeNumber(const QString& text, const QLocale& locale);
// Hours with up to one fraction digit (12, 12.5).
QString formatHours(double hours, const QLocale& locale);
std::optional<double> parseHours(const QString& text, const QLocale& locale);

Game::Field valueBadgeGameField(ValueBadgeKind kind);
// The text the field shows for the game's value; empty while an optional value is absent.
QString valueBadgeText(const Game& game, ValueBadgeKind kind, const QLocale& locale = QLocale());
QString valueBadgePlaceholder(const Game& game, ValueBadgeKind kind);
ValueBadgeFill valueBadgeFill(const Game& game, ValueBadgeKind kind);
// Stores what the text reads as. Text that reads as no number leaves the value as it was;
// an empty (or blank) text makes an optional value absent and keeps the own rating.
void commitValueBadge(Game& game, ValueBadgeKind kind, const QString& text, const QLocale& locale = QLocale());
// Whether committing the text would change the game's value (see commitValueBadge).
bool valueBadgeTypingChanges(const Game& game, ValueBadgeKind kind, const QString& text,
                             const QLocale& locale = QLocale());
