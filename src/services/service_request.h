#pragma once

#include "services/service_endpoints.h"
#include "services/service_environment.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

// The request path every service call shares, after its own cache look-up and
// credential reads: wait for the service's turn at the rate limiter, send the request
// with the idle and total time-outs, report the answer's status to the request monitor,
// and hand back status and body for the call to judge and decode.

using QueryItems = QList<std::pair<QString, QString>>;

struct ServiceRequest
{
    ServiceHost service = ServiceHost::RAWG;
    QUrl url;
    QByteArray method = "GET";
    QList<std::pair<QByteArray, QByteArray>> headers; // sent in this order
    QByteArray body;
    // Every answer is reported to the monitor except the Twitch token request's. Only
    // the settings sheet's key check, a single request the user asked for, neither
    // reports nor waits for its turn at the rate limiter.
    bool reportToMonitor = true;
    bool waitsForRateLimiter = true;
    // Answers from web pages are untrusted: such a request follows no redirect (a
    // redirect is an answer with its 3xx status) and gives up on a body larger than
    // the cap, as it would on a transport failure.
    bool followRedirects = true;
    std::optional<qint64> maxBodyBytes;
};

struct ServiceResponse
{
    int status = 0;
    QByteArray body;
};

// base + path with the query items, each key and value fully percent-encoded (so "&",
// "=", "+" and "#" in a credential or id stay inside their value); nothing when the
// text does not form an address with a host.
std::optional<QUrl> serviceURL(const QString& base, const QString& path, const QueryItems& query = {});

// A form-encoded body ("application/x-www-form-urlencoded") with the same encoding, so
// secrets can travel in a POST body instead of the address.
QByteArray formBody(const QueryItems& fields);

// Nothing on a transport failure: no connection, no answer for the idle time, no
// complete answer within the total time. An HTTP error status is an answer. The
// failure's error text is never looked at, since it contains the address and with it
// any key in the query.
QCoro::Task<std::optional<ServiceResponse>> sendServiceRequest(ServiceEnvironment environment, ServiceRequest request);

// Ends every call still waiting for its answer as if none came, at once, each running on
// to its end before this returns; a call one of them starts meanwhile gets no answer at
// once. Nothing answers a call once the application's event loop is over, and a call
// left waiting would never end: the application's quitting ends its calls this way, and
// a test ends its calls before the objects they use go.
void endWaitingServiceRequests();
