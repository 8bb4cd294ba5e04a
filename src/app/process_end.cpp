#include "app/process_end.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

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
#ifdef __SANITIZE_ADDRESS__
    // The sanitized build checks for leaks as a process exits, which std::_Exit skips:
    // checked here instead, a leak ends the process with the sanitizer's exit code.
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}
