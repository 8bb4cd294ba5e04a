#pragma once

#include <QLocale>

// The locale that the program's numbers, amounts and orderings follow: the given one (by
// default the user's), or, where that is C (the default of many containers and minimal
// installs, which groups no digits, has no currency form and collates raw code units),
// US English, whose forms every other locale tailors.
QLocale writingLocale(const QLocale& locale = QLocale());
