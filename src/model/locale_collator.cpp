/*
 * Builds a QCollator on writingLocale(), so a C locale collates as US English.
 */
#include "model/locale_collator.h"

#include "model/writing_locale.h"

QCollator localeCollator()
{
    return QCollator(writingLocale());
}
