#pragma once

#include <QLocale>
#include <QString>

// Amounts of US dollars as the user's locale writes money: its symbol placement, grouping
// and rounding, with the dollar sign whatever the locale's own currency is.

// The dollar cards, bar labels and axes show whole dollars; a cost per hour shows cents.
constexpr int WholeDollars = 0;
constexpr int DollarCents = 2;

// The locale amounts are written in: the given one, or, for the "C" locale that has no
// currency form of its own, the dollar's home (US English).
QLocale usDollarLocale(const QLocale& locale);

// "$1,235" for 1234.6 with no fraction digits in US English, "1.234,60 $" with two in German.
QString formatUSDollars(double amount, int fractionDigits, const QLocale& locale = QLocale());
