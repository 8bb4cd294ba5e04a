#include "insights/us_dollars.h"

QLocale usDollarLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

QString formatUSDollars(double amount, int fractionDigits, const QLocale& locale)
{
    return usDollarLocale(locale).toCurrencyString(amount, QStringLiteral("$"), fractionDigits);
}
