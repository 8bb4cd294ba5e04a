#include "services/service_request.h"

#include "services/api_monitor.h"
#include "services/rate_limiter.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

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

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Errors that stand for an HTTP status: the server answered, and the answer is the
// call's to judge.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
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
    if (request.waitsForRateLimiter)
        co_await environment.rateLimiter->waitIfNeeded(request.service);

    // A manager of its own per request: no connection, cookie or cache is shared
    // between requests. The call resumes inside the reply's (or the deadline's) signal,
    // so the manager, with the reply and the timer it owns, is deleted only later.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> network(new QNetworkAccessManager);
    QNetworkRequest networkRequest(request.url);
    networkRequest.setTransferTimeout(int(environment.timeouts.idle.count()));
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (!request.followRedirects)
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // A custom request sends a body exactly as given: a plain POST would add a
    // content type the request did not ask for.
    QNetworkReply* reply = request.method == "GET"
                               ? network->get(networkRequest)
                               : network->sendCustomRequest(networkRequest, request.method, request.body);
    auto* deadline = new QTimer(network.get());
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(environment.timeouts.total);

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

    co_await reply;
    deadline->stop();
    QObject::disconnect(reply, &QNetworkReply::downloadProgress, nullptr, nullptr);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (tooLarge || !status.isValid()
        || (reply->error() != QNetworkReply::NoError && !isHttpStatusError(reply->error())))
        co_return std::nullopt;

    ServiceResponse response{status.toInt(), reply->readAll()};
    if (request.reportToMonitor)
        environment.monitor->report(response.status, request.service);
    co_return response;
}
