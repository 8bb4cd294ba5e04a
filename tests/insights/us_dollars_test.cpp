#include "insights/us_dollars.h"

#include <gtest/gtest.h>

TEST(USDollars, WholeDollarsAndCentsInTheLocalesForm)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case
    {
        double amount;
        int digits;
        QLocale locale;
        const char* text;
    };
    const Case cases[] = {
        {12.6, WholeDollars, us, "$13"},
        {2.5, DollarCents, us, "$2.50"},
        {1234567.4, WholeDollars, us, "$1,234,567"},
        {0, WholeDollars, us, "$0"},
        {0, DollarCents, us, "$0.00"},
        // The locale places the sign and groups the digits; the symbol stays the dollar's.
        {1234.6, DollarCents, german, "1.234,60\u00a0$"},
        // Without a locale of its own, the dollar's home.
        {1234.4, WholeDollars, QLocale::c(), "$1,234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatUSDollars(c.amount, c.digits, c.locale), QString::fromUtf8(c.text));
    }
}
