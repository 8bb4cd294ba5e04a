#include "model/locale_collator.h"

#include <QLocale>

QCollator localeCollator()
{
    const QLocale locale;
    if (locale.language() != QLocale::C)
        return QCollator(locale);
    // English collates by the root rules that every other locale tailors.
    return QCollator(QLocale(QLocale::English, QLocale::UnitedStates));
}
