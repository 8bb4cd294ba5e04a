// Quits the application while a service call still waits for its answer, as quitting
// during a metadata refresh does, and prints how many network threads outlive it.
#include "services/service_request.h"
#include "support/fake_http_server.h"
#include "support/hang_guard.h"
#include "support/memory_credential_store.h"
#include "support/network_threads.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    {
        QCoreApplication app(argc, argv);
        FakeHttpServer server;
        server.route(QStringLiteral("/api/games"), FakeResponse::silent());
        MemoryCredentialStore credentials;
        ServiceRequest request;
        request.url = serviceURL(server.baseUrl(), QStringLiteral("/api/games")).value();
        request.waitsForRateLimiter = false;
        request.reportToMonitor = false;

        QCoro::Task<std::optional<ServiceResponse>> call = sendServiceRequest(ServiceEnvironment(credentials), request);
        const QDeadlineTimer deadline(HangGuardMs);
        while (server.requests().isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (server.requests().isEmpty())
            return 2;
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        QCoreApplication::exec();
        // A call left waiting would never end, and its memory would outlive the application.
        if (!call.isReady())
            return 3;
    }
    QTextStream(stdout) << networkThreadCountSettlingAt(0) << Qt::endl;
    return 0;
}
