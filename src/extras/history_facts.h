#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The built-in facts of the "On This Day" section, keyed by month and day.

struct HistoryDay
{
    QString key;       // "MM-dd"
    QStringList texts; // in the order the sheet shows them
};

// Every day that has facts, in ascending key order, built once.
const QList<HistoryDay>& historyDays();

// The key of a day: its Gregorian month and day, two ASCII digits each ("07-23").
QString historyDayKey(const QDate& date);

// The facts of the moment's local day; none for a day without an entry.
QStringList historicalFacts(const QDateTime& moment);
