/*
 * Tests for sendServiceRequest against the fake server, using the environment wired up by
 * ServiceTest. Query values and POST headers and bodies must arrive exactly as given. Error
 * statuses come back as answers; a 429 or a Steam 403 sets a warning on the monitor. Each request
 * first waits for its turn from the rate limiter, and a 429 starts a cool-down. A refused
 * connection, a call ended by endWaitingServiceRequests and a call that runs out of time all give
 * no response. The timeout cases measure real time, so their lower bounds leave some slack.
 */
#include "service_test_support.h"

#include "services/service_request.h"
#include "support/hang_guard.h"
#include "support/network_threads.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ServiceRequestTest : public ServiceTest
{
protected:
    // serviceURL's value() is used without a check, because the fake server's base address and
    // these paths always form a valid address.
    ServiceRequest get(const QString& path, const QueryItems& query = {})
    {
        ServiceRequest request;
        request.service = ServiceHost::RAWG;
        request.url = serviceURL(server.baseUrl(), path, query).value();
        return request;
    }

    std::optional<ServiceResponse> send(ServiceRequest request)
    {
        return await(sendServiceRequest(environment, std::move(request)));
    }
};

TEST_F(ServiceRequestTest, GetCarriesEveryQueryValueIntact)
{
    server.route("/api/games", FakeResponse::json(R"({"results": []})"));
    // The key holds +, &, =, #, a space and %. Any of these, if sent without encoding, could split
    // the query or end it early.
    const QString key = "k+y&x=1#frag %";
    const auto response = send(get("/api/games", {{"key", key}, {"search", "Ratchet & Clank + 1"}, {"page_size", "15"}}));

    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, R"({"results": []})");
    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/games");
    // Fully decoded, each value matches the input. Exactly three items arrived, so no value was
    // split apart.
    EXPECT_EQ(request.query.queryItemValue("key", QUrl::FullyDecoded), key);
    EXPECT_EQ(request.query.queryItemValue("search", QUrl::FullyDecoded), "Ratchet & Clank + 1");
    EXPECT_EQ(request.query.queryItemValue("page_size"), "15");
    EXPECT_EQ(request.query.queryItems().size(), 3);
}

TEST_F(ServiceRequestTest, PostSendsHeadersAndBodyExactlyAsGiven)
{
    server.route("/v4/games", FakeResponse::json("[]"));
    ServiceRequest request = get("/v4/games");
    request.method = "POST";
    request.headers = {{"Client-ID", "abc"}, {"Accept", "application/json"}};
    request.body = "fields name; where id = 1;";
    ASSERT_TRUE(send(request));

    const RecordedRequest& recorded = server.requests().first();
    EXPECT_EQ(recorded.method, "POST");
    // The header is looked up in lower case but was sent as "Client-ID", so these checks don't
    // depend on letter case.
    EXPECT_EQ(recorded.header("client-id"), "abc");
    EXPECT_EQ(recorded.header("Accept"), "application/json");
    EXPECT_EQ(recorded.body, "fields name; where id = 1;");
    // No Content-Type is added when the caller sets none.
    EXPECT_FALSE(recorded.hasHeader("Content-Type"));
}

TEST_F(ServiceRequestTest, FormBodyEncodesEveryValue)
{
    // A space becomes %20, not +, and each of +, &, = and / in a value is percent-encoded.
    EXPECT_EQ(formBody({{"client_id", "a b"}, {"client_secret", "s+&=/"}, {"grant_type", "client_credentials"}}),
              "client_id=a%20b&client_secret=s%2B%26%3D%2F&grant_type=client_credentials");
}

TEST_F(ServiceRequestTest, TextThatIsNoAddressGivesNoURL)
{
    // Empty text, text without a scheme and a scheme without a host all give no URL.
    EXPECT_FALSE(serviceURL("", "/api/games"));
    EXPECT_FALSE(serviceURL("not an address", "/api/games"));
    EXPECT_FALSE(serviceURL("http://", "/api/games"));
    EXPECT_TRUE(serviceURL("https://api.rawg.io", "/api/games"));
}

TEST_F(ServiceRequestTest, ErrorStatusesAreAnswersAndAreReported)
{
    server.route("/missing", FakeResponse::json(R"({"detail": "Not found."})", 404));
    server.route("/busy", FakeResponse::json(R"({"error": "slow down"})", 429));
    server.route("/refused", FakeResponse::text("Forbidden", 403));

    const auto missing = send(get("/missing"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, R"({"detail": "Not found."})");
    // A 404 is returned with its body but raises no warning.
    EXPECT_FALSE(monitor.rateLimitWarning());

    const auto busy = send(get("/busy"));
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 429);
    EXPECT_EQ(busy->body, R"({"error": "slow down"})");
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::rateLimitText(ServiceHost::RAWG));

    // Here a 403 from Steam gives the blocking text, not the rate-limit text.
    ServiceRequest steam = get("/refused");
    steam.service = ServiceHost::Steam;
    ASSERT_TRUE(send(steam));
    EXPECT_EQ(monitor.rateLimitWarning(), APIMonitor::blockingText(ServiceHost::Steam));
}

TEST_F(ServiceRequestTest, UnreportedRequestsRaiseNoWarning)
{
    server.route("/oauth2/token", FakeResponse::json("{}", 429));
    ServiceRequest request = get("/oauth2/token");
    request.service = ServiceHost::Twitch;
    // With reporting turned off, even a 429 leaves the monitor without a warning.
    request.reportToMonitor = false;
    ASSERT_TRUE(send(request));
    EXPECT_FALSE(monitor.rateLimitWarning());
}

TEST_F(ServiceRequestTest, EachRequestWaitsForItsServicesTurn)
{
    server.route("/busy", FakeResponse::json("{}", 429));
    send(get("/api/games"));
    send(get("/api/games"));
    // Only the second RAWG request waits, for RAWG's 250 ms spacing. The fake clock records that
    // wait instead of sleeping.
    EXPECT_EQ(clock.sleeps, std::vector<std::chrono::nanoseconds>{250ms});

    send(get("/busy"));
    clock.sleeps.clear();
    const auto before = clock.now;
    send(get("/api/games"));
    // After the 429, the next request waits out the 30-second cool-down on the fake clock. The 250
    // ms spacing falls inside that wait.
    EXPECT_EQ(clock.now - before, 30s) << "a 429 cools the service down for the next request";
    // All four requests reach the server: waiting delays requests but never drops them.
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(ServiceRequestTest, AnEndedCallLeavesNoNetworkThreadRunning)
{
    const int before = networkThreadCount();
    server.route("/api/games", FakeResponse::json("[]"));
    ASSERT_TRUE(send(get("/api/games")));
    // After the call ends, the network thread count must settle back to where it was before the
    // call.
    EXPECT_EQ(networkThreadCountSettlingAt(before), before);
}

TEST(ServiceRequestAtExit, ACallStillWaitingEndsWhenTheApplicationQuitsAndLeavesNoNetworkThread)
{
    // The call runs in a separate program so that the application can really quit. Exit code 3
    // means the call was still waiting after the quit. The program prints how many network threads
    // were left, and 0 is expected.
    QProcess program;
    program.start(QStringLiteral(CALL_AT_EXIT_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(HangGuardMs));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_NE(program.exitCode(), 3) << "the call still waited after the application quit";
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput().trimmed(), "0") << "network threads left running";
}

// A call waiting when calls are ended gets no answer at once, and a call it goes on to
// start is not sent: nothing would answer it either. Calls made afterwards are sent.
TEST_F(ServiceRequestTest, EndedCallsGetNoAnswerAndSendNoCallTheyStart)
{
    // The silent route never answers, so the first call stays waiting until calls are ended.
    server.route("/api/silent", FakeResponse::silent());
    server.route("/api/games", FakeResponse::json("[]"));
    // Both results start out present, so finding them absent later proves the chain assigned them.
    std::optional<ServiceResponse> first = ServiceResponse{};
    std::optional<ServiceResponse> second = ServiceResponse{};
    const auto chain = [&]() -> QCoro::Task<> {
        // Each call is made outside its co_await: GCC 12 destroys the temporaries of an
        // awaited call twice.
        QCoro::Task<std::optional<ServiceResponse>> firstCall = sendServiceRequest(environment, get("/api/silent"));
        first = co_await firstCall;
        QCoro::Task<std::optional<ServiceResponse>> secondCall = sendServiceRequest(environment, get("/api/games"));
        second = co_await secondCall;
    };
    const QCoro::Task<> running = chain();
    // Waits until the first request has reached the server, so the call is truly waiting when the
    // calls are ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, HangGuardMs));

    // Ending the calls finishes the whole chain at once. Both results are absent, the second call
    // was never sent, and a new call made afterwards goes through.
    endWaitingServiceRequests();
    EXPECT_TRUE(running.isReady());
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(send(get("/api/games")));
}

TEST_F(ServiceRequestTest, RefusedConnectionGivesNothing)
{
    QTcpServer closed;
    // Listening on port 0 gets a free port. Closing the listener straight away leaves that port
    // refusing connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();

    ServiceRequest request;
    request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/api/games").arg(port));
    EXPECT_FALSE(send(request));
    // A refused connection gives no response and raises no warning.
    EXPECT_FALSE(monitor.rateLimitWarning());
}

// Each case gives the time-out it does not test a wide margin, so a stalled, loaded
// machine cannot end a call by the other one.
class ServiceRequestTimeoutTest : public ServiceRequestTest
{
protected:
    // The outcome and how long it took, in milliseconds.
    std::pair<std::optional<ServiceResponse>, qint64> timedSend(RequestTimeouts timeouts, ServiceRequest request)
    {
        // The first time-out is the idle time and the second is the total time.
        environment.timeouts = timeouts;
        QElapsedTimer elapsed;
        elapsed.start();
        auto response = send(std::move(request));
        return {response, elapsed.elapsed()};
    }
};

TEST_F(ServiceRequestTimeoutTest, SilentServerEndsTheCallAfterTheIdleTime)
{
    server.route("/api/games", FakeResponse::silent());
    // The total time is far away: only the idle time can end this call.
    const auto [response, ms] = timedSend(RequestTimeouts{300ms, 600s}, get("/api/games"));
    EXPECT_FALSE(response);
    // The bound is set a little under the 300 ms idle time, to allow for timer slack.
    EXPECT_GE(ms, 250);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ServiceRequestTimeoutTest, TricklingServerIsCutOffAtTheTotalTime)
{
    // Ten seconds of bytes, cut off at the total time; the idle time never runs out.
    server.route("/api/games", FakeResponse::trickle(QByteArray(100, ' '), 100ms));
    // The trickle sends 100 bytes 100 ms apart, ten seconds in all. Data arrives well within the 2
    // s idle time, so only the 1.2 s total time can end the call.
    const auto [response, ms] = timedSend(RequestTimeouts{2s, 1200ms}, get("/api/games"));
    EXPECT_FALSE(response);
    EXPECT_GE(ms, 1100);
}

TEST_F(ServiceRequestTimeoutTest, DataArrivingKeepsTheIdleTimeFromRunningOut)
{
    // Seven bytes 0.5 s apart: 3.5 s in all, well past the idle time of two seconds, which
    // is four times the gap so that a stalled, loaded machine does not run it out.
    server.route("/api/games", FakeResponse::trickle(R"({"a":1})", 500ms));
    const auto [response, ms] = timedSend(RequestTimeouts{2s, 600s}, get("/api/games"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, R"({"a":1})");
    // The call must still be running at least this long, which is past the 2 s idle time.
    EXPECT_GE(ms, 2500);
}

} // namespace
