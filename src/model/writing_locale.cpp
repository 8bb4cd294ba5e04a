/*
 * Swaps only the C locale for US English; any other locale passes through unchanged.
 */
#include "model/writing_locale.h"

QLocale writingLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}
