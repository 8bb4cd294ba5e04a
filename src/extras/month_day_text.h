#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The full month name and the day of the month in the locale's own order and wording
// ("December 13", "13. Dezember", "12月13日"): the locale's long date without its
// weekday and year.
QString monthDayText(const QDate& date, const QLocale& locale = QLocale());
