#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

// One console or platform launch of the built-in table.
struct ConsoleEvent
{
    QUuid id;          // drawn when the table is built: fixed within a run
    QString name;      // shown to the user
    QDateTime date;    // local midnight of the launch day
    QColor color;
    QString imageName; // key of the console's image in the resources
};

// The 47 launches in table order (not strictly by date), built once per process.
const QList<ConsoleEvent>& consoleLaunches();

// Local midnight of that day in the current time zone; the current moment for a day
// the calendar cannot form (month 13, say).
QDateTime launchDate(int year, int month, int day);
