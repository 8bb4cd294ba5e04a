/*
 * Writes dollar amounts in the locale that writingLocale gives, with "$" as the symbol.
 */
#include "insights/us_dollars.h"

#include "model/writing_locale.h"

QLocale usDollarLocale(const QLocale& locale)
{
    return writingLocale(locale);
}

QString formatUSDollars(double amount, int fractionDigits, const QLocale& locale)
{
    return usDollarLocale(locale).toCurrencyString(amount, QStringLiteral("$"), fractionDigits);
}
