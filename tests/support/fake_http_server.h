#pragma once

#include "services/service_endpoints.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QUrlQuery>

#include <chrono>
#include <memory>
#include <utility>

class QHttpServer;
class QHttpServerRequest;

using FakeHttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// What the fake server does with one request.
struct FakeResponse
{
    enum class Delivery {
        Answer,  // the whole answer at once
        Silent,  // accept the request and never answer
        Trickle, // the status line and headers at once, then one body byte per interval
    };

    int status = 200;
    QByteArray body;
    // Sent as they are; with neither a Content-Length nor a Transfer-Encoding among them,
    // the body's length is stated too, and with one, the body is sent as it is.
    FakeHttpHeaders headers;
    Delivery delivery = Delivery::Answer;
    std::chrono::milliseconds trickleInterval{0};

    static FakeResponse json(QByteArray body, int status = 200);
    static FakeResponse text(QByteArray body, int status = 200);
    static FakeResponse silent();
    static FakeResponse trickle(QByteArray body, std::chrono::milliseconds interval);
};

// One request as the fake server received it.
struct RecordedRequest
{
    QByteArray method; // "GET", "POST", ...
    QString path;
    QUrlQuery query;
    FakeHttpHeaders headers;
    QByteArray body;

    // The value of a header, its name compared without case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

// A web service stand-in for tests: an HTTP server on 127.0.0.1 (a free port) inside
// the test process, answering from the same thread, so the test's event loop drives
// both sides and nothing reaches the internet. It records every request and answers
// each path with canned responses; a path without a route gets 404.
class FakeHttpServer
{
public:
    FakeHttpServer();
    ~FakeHttpServer();

    QString baseUrl() const; // "http://127.0.0.1:PORT"
    // Every service pointed at this server.
    ServiceEndpoints endpoints() const;

    // Requests to the path get the responses in turn; the last one answers every
    // further request. A new route replaces the old one.
    void route(const QString& path, FakeResponse response);
    void route(const QString& path, QList<FakeResponse> responses);

    // From now on requests are recorded but their answers wait until released, so a
    // test can see which requests are in flight together.
    void holdAnswers();
    // Sends the waiting answers in the order their requests came, and answers at once again.
    void releaseAnswers();

    const QList<RecordedRequest>& requests() const { return m_requests; }
    QList<RecordedRequest> requests(const QString& path) const;

private:
    void handle(const QHttpServerRequest& request, QTcpSocket* socket);
    void deliver(QTcpSocket* socket, const FakeResponse& response);
    void trickle(QTcpSocket* socket, const FakeResponse& response);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QHash<QString, QList<FakeResponse>> m_routes;
    QList<RecordedRequest> m_requests;
    bool m_holding = false;
    QList<std::pair<QPointer<QTcpSocket>, FakeResponse>> m_held;
};
