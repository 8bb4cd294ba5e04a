#include "services/service_request.h"

#include "services/api_monitor.h"
#include "services/rate_limiter.h"
#include "services/request_trace.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

QUrlQuery encodedQuery(const QueryItems& items)
{
    // QUrlQuery on its own leaves "+" alone, which a server reads as a space; encoding
    // each item first leaves nothing for it to guess.
    QUrlQuery query;
    for (const auto& [key, value] : items)
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                           QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return query;
}

// Errors that stand for an HTTP status: the server answered, and the answer is the
// call's to judge.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// The replies of the calls waiting for an answer, and whether they are being ended.
struct WaitingCalls
{
    QList<QPointer<QNetworkReply>> replies;
    bool ending = false;
};

WaitingCalls& waitingCalls()
{
    static WaitingCalls calls;
    return calls;
}

// Sends the request on the manager, with the idle and total time-outs, and waits for
// the whole answer; nothing on a transport failure or a body over the cap.
QCoro::Task<std::optional<ServiceResponse>> exchange(QNetworkAccessManager& network, RequestTimeouts timeouts,
                                                     ServiceRequest request)
{
    QNetworkRequest networkRequest(request.url);
    networkRequest.setTransferTimeout(int(timeouts.idle.count()));
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (!request.followRedirects)
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // A custom request sends a body exactly as given: a plain POST would add a
    // content type the request did not ask for.
    QNetworkReply* reply = request.method == "GET" ? network.get(networkRequest)
                                                   : network.sendCustomRequest(networkRequest, request.method, request.body);
    auto* deadline = new QTimer(&network);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeouts.total);

    bool tooLarge = false;
    if (const std::optional<qint64> cap = request.maxBodyBytes) {
        // The announced length is checked as soon as it is known, the received length
        // as the body arrives, so at most one network chunk beyond the cap is held.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, cap = *cap, &tooLarge](qint64 received, qint64 total) {
                             if (!tooLarge && (received > cap || total > cap)) {
                                 tooLarge = true;
                                 reply->abort();
                             }
                         });
    }

    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, reply, &endWaitingServiceRequests);
    waitingCalls().replies.append(reply);
    co_await reply;
    waitingCalls().replies.removeOne(reply);
    deadline->stop();
    QObject::disconnect(reply, &QNetworkReply::downloadProgress, nullptr, nullptr);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (tooLarge || !status.isValid()
        || (reply->error() != QNetworkReply::NoError && !isHttpStatusError(reply->error())))
        co_return std::nullopt;
    co_return ServiceResponse{status.toInt(), reply->readAll()};
}

} // namespace

std::optional<QUrl> serviceURL(const QString& base, const QString& path, const QueryItems& query)
{
    QUrl url(base + path);
    if (!query.isEmpty())
        url.setQuery(encodedQuery(query));
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QByteArray formBody(const QueryItems& fields)
{
    return encodedQuery(fields).query(QUrl::FullyEncoded).toLatin1();
}

QCoro::Task<std::optional<ServiceResponse>> sendServiceRequest(ServiceEnvironment environment, ServiceRequest request)
{
    if (waitingCalls().ending)
        co_return std::nullopt;
    if (request.waitsForRateLimiter)
        co_await environment.rateLimiter->waitIfNeeded(request.service);

    // A manager of its own per request: no connection, cookie or cache is shared
    // between requests. Its connections run on a thread of its own, which must not run
    // on into the process's exit, where it would race the teardown of the application
    // and of Qt: the manager is deleted as the call ends, never left to a deleteLater
    // that no event loop may run again, and one whose call is still waiting when the
    // application goes is deleted with the application.
    const QPointer<QNetworkAccessManager> network = new QNetworkAccessManager(QCoreApplication::instance());
    const std::optional<ServiceResponse> response = co_await exchange(*network, environment.timeouts, request);
    // The exchange ends inside a signal of the reply or of the deadline, which the
    // manager owns: the manager goes once that signal is over. A call ended with the
    // event loop over leaves it to the next loop, if any, or to the application.
    if (waitingCalls().ending) {
        network->deleteLater();
    } else {
        co_await QCoro::sleepFor(0ms);
        delete network.data();
    }

    if (response && request.reportToMonitor)
        environment.monitor->report(response->status, request.service);
    if (environment.trace) {
        if (response)
            environment.trace->recordAnswer(request.service, response->status);
        else
            environment.trace->recordNoAnswer(request.service);
    }
    co_return response;
}

void endWaitingServiceRequests()
{
    WaitingCalls& calls = waitingCalls();
    const QScopedValueRollback<bool> ending(calls.ending, true);
    // An abort ends its call inside it: each reply is taken off the list before that.
    for (const QPointer<QNetworkReply>& reply : std::exchange(calls.replies, {})) {
        if (reply)
            reply->abort();
    }
}
