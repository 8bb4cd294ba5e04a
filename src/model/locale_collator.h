#pragma once

#include <QCollator>

// A collator for the user's current locale, which every ordering and comparison of
// names and titles starts from. Where that locale is C (the default of many containers
// and minimal installs), Qt's collator compares raw UTF-16 units and ignores the case
// and numeric settings; there the common rules of a neutral locale stand in, so "apple"
// still sorts with "Apple" and "Game 2" before "Game 10" when asked.
QCollator localeCollator();
