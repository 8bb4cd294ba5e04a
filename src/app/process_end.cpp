#include "app/process_end.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

void leaveNameLookupsRunning(QCoreApplication& app)
{
    // Qt joins the lookups from a slot on the application's `destroyed`, where its
    // application-wide statics are torn down too; nothing of ours listens there.
    QObject::disconnect(&app, &QObject::destroyed, nullptr, nullptr);
}

void endProcess(int exitCode)
{
    // Not fflush(nullptr), which takes the lock of every stream, also one a thread left
    // running may hold.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}
