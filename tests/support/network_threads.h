#pragma once

#include "support/hang_guard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <chrono>

// The threads network managers run their connections on, counted by the name Qt gives
// them. One left running at exit races the teardown of the application and of Qt.
inline int networkThreadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccessM"))
            ++count;
    }
    return count;
}

// The count once it has fallen to `expected`, or once the wait looks like a hang. The wait runs no
// event loop, so no pending deleteLater can end a thread meanwhile.
inline int networkThreadCountSettlingAt(int expected)
{
    const QDeadlineTimer deadline(HangGuardMs);
    int count = networkThreadCount();
    while (count > expected && !deadline.hasExpired()) {
        QThread::msleep(5);
        count = networkThreadCount();
    }
    return count;
}
