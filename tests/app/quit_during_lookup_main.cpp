// Quits the way the application does while a host name lookup is still under way, as a
// quit offline in the middle of a cover download does, and prints "gone" once the
// application is. Qt's lookups run on a pool of its own, joined as the application goes
// and again as Qt's statics are torn down. The lookup here stands in for one that the
// resolver does not answer: it sits on a pool joined the same two ways and waits until
// the probe's standard input closes, which the test keeps open. A real lookup, answered
// from the hosts file, brings Qt's own pool along.
#include "app/process_end.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QThreadPool>
#include <QtCore/qapplicationstatic.h>

#include <cstdio>

#include <unistd.h>

namespace {

struct UnansweredLookup
{
    UnansweredLookup()
    {
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, &pool, [this] { pool.waitForDone(); });
        pool.start([] {
            char byte;
            while (::read(STDIN_FILENO, &byte, 1) > 0) {
            }
        });
    }
    ~UnansweredLookup() { pool.waitForDone(); }

    QThreadPool pool;
};

Q_APPLICATION_STATIC(UnansweredLookup, unansweredLookup)

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    {
        QCoreApplication app(argc, argv);
        unansweredLookup->pool.activeThreadCount();
        QHostInfo::lookupHost(QStringLiteral("localhost"), &app, [](const QHostInfo&) { QCoreApplication::exit(3); });
        exitCode = app.exec();
        leaveNameLookupsRunning(app);
    }
    std::printf("gone\n");
    endProcess(exitCode);
}
