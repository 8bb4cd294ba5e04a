/*
 * Serves canned HTTP answers on a loopback port and records every request it receives. The
 * constructor sends each request through the missing handler into handle, which records it, picks
 * the path's next response or a 404, and either queues it while answers are held or passes it to
 * deliver. deliver writes the head and body at once, writes nothing, or starts trickle, which
 * sends the head and then one body byte per timer tick. Answers are written straight to the
 * responder's socket, bypassing the responder's own reply.
 */
#include "support/fake_http_server.h"

#include <QHttpServer>
#include <QMetaEnum>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    // The enum key, such as "Get", upper-cased to the wire form "GET".
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

// The status line and headers, up to the empty line before the body. The reason text
// is Qt's name of the status, which no client reads. The body's length is stated unless
// the response states a length or a framing of its own.
QByteArray head(const FakeResponse& response)
{
    const char* reason = QMetaEnum::fromType<QHttpServerResponder::StatusCode>().valueToKey(response.status);
    // valueToKey gives null for a status outside Qt's enum, such as 299, and "Status" is used
    // then.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + (reason ? reason : "Status") + "\r\n";
    // Set once any header already frames the body.
    bool framed = false;
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
        framed = framed || name.compare("Content-Length", Qt::CaseInsensitive) == 0
                 || name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0;
    }
    // For the default 404 body "not found" this adds "Content-Length: 9".
    if (!framed)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // The empty line that ends the head.
    return head + "\r\n";
}

} // namespace

// Answered at once as JSON, with no framing header, so the length is added when sent.
FakeResponse FakeResponse::json(QByteArray body, int status)
{
    return FakeResponse{status, std::move(body), {{"Content-Type", "application/json"}}, Delivery::Answer, {}};
}

FakeResponse FakeResponse::text(QByteArray body, int status)
{
    return FakeResponse{status, std::move(body), {{"Content-Type", "text/html; charset=utf-8"}}, Delivery::Answer, {}};
}

FakeResponse FakeResponse::silent()
{
    // The status and empty body are never written, since nothing is sent.
    return FakeResponse{200, {}, {}, Delivery::Silent, {}};
}

FakeResponse FakeResponse::trickle(QByteArray body, std::chrono::milliseconds interval)
{
    return FakeResponse{200, std::move(body), {{"Content-Type", "application/json"}}, Delivery::Trickle, interval};
}

// The first header with a matching name wins.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

FakeHttpServer::FakeHttpServer()
    : m_server(std::make_unique<QHttpServer>())
{
    // No routes of Qt's own: every request arrives here, so unknown paths are recorded too.
    m_server->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, responder.socket());
    });
    // Port 0 asks the system for a free port; listen returns 0 when it cannot bind.
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        throw std::runtime_error("the fake HTTP server cannot listen on 127.0.0.1");
}

// Defined here, where QHttpServer is a complete type, so the unique_ptr can delete it.
FakeHttpServer::~FakeHttpServer() = default;

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// Every service shares one base URL, so routes tell them apart only by path.
ServiceEndpoints FakeHttpServer::endpoints() const
{
    const QString base = baseUrl();
    ServiceEndpoints endpoints;
    endpoints.rawg = base;
    endpoints.igdb = base;
    endpoints.igdbImages = base;
    endpoints.twitch = base;
    endpoints.metacritic = base;
    endpoints.howLongToBeat = base;
    endpoints.steam = base;
    return endpoints;
}

void FakeHttpServer::route(const QString& path, FakeResponse response)
{
    route(path, QList<FakeResponse>{std::move(response)});
}

void FakeHttpServer::route(const QString& path, QList<FakeResponse> responses)
{
    // insert replaces any earlier list for the same path.
    m_routes.insert(path, std::move(responses));
}

// Matches the path exactly and keeps the order the requests arrived in.
QList<RecordedRequest> FakeHttpServer::requests(const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

void FakeHttpServer::handle(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Only the path picks a route; the query is recorded apart and never matched.
    const QString path = request.url().path();
    RecordedRequest recorded{methodName(request.method()), path, request.query(), {}, request.body()};
    for (const auto& [name, value] : request.headers())
        recorded.headers.append({name, value});
    m_requests.append(recorded);

    // Used for an unrouted path and for a route given an empty list.
    FakeResponse response = FakeResponse::text("not found", 404);
    // Earlier responses are taken off the list and the last one stays: for a route [A, B] the
    // first request gets A, and every later one gets B.
    if (auto route = m_routes.find(path); route != m_routes.end() && !route->isEmpty())
        response = route->size() > 1 ? route->takeFirst() : route->first();

    // Held sockets are kept as QPointer, so one closed while waiting becomes null.
    if (m_holding)
        m_held.append({socket, response});
    else
        deliver(socket, response);
}

void FakeHttpServer::holdAnswers()
{
    m_holding = true;
}

void FakeHttpServer::releaseAnswers()
{
    m_holding = false;
    // Takes the whole queue, leaving m_held empty for a later hold.
    for (const auto& [socket, response] : std::exchange(m_held, {})) {
        // Skips a socket deleted while its answer waited.
        if (socket)
            deliver(socket, response);
    }
}

void FakeHttpServer::deliver(QTcpSocket* socket, const FakeResponse& response)
{
    switch (response.delivery) {
    case FakeResponse::Delivery::Answer:
        // Head and body in a single write.
        socket->write(head(response) + response.body);
        break;
    case FakeResponse::Delivery::Silent:
        break; // the connection stays open until the client gives up
    case FakeResponse::Delivery::Trickle:
        trickle(socket, response);
        break;
    }
}

void FakeHttpServer::trickle(QTcpSocket* socket, const FakeResponse& response)
{
    socket->write(head(response));
    // Parented to the server so a timer still running is destroyed with it.
    auto* timer = new QTimer(m_server.get());
    // The body is copied into the lambda, and sent counts the bytes written so far.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, socket = QPointer<QTcpSocket>(socket), body = response.body,
                                                      sent = qsizetype(0)]() mutable {
        // Stops once the socket is gone or disconnected or the body is all sent; an empty body
        // stops on the first tick. deleteLater because the timer is inside its own timeout.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState || sent >= body.size()) {
            timer->deleteLater();
            return;
        }
        // A five-byte body takes five ticks, plus one more to stop.
        socket->write(body.mid(sent++, 1));
    });
    timer->start(response.trickleInterval);
}
