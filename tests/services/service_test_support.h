#pragma once

#include "services/api_cache.h"
#include "services/api_monitor.h"
#include "services/rate_limiter.h"
#include "services/service_environment.h"
#include "services/service_request.h"
#include "services/twitch_token_client.h"
#include "support/fake_http_server.h"
#include "support/memory_credential_store.h"

#include <QDateTime>
#include <QSettings>
#include <QTcpServer>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <vector>

// A clock for the rate limiter that only moves when told to, or when the limiter
// sleeps: tests see every wait without waiting.
struct FakeClock
{
    RateLimiter::Clock::time_point now{std::chrono::hours(1)};
    std::vector<std::chrono::nanoseconds> sleeps;

    RateLimiter::Now nowFunction()
    {
        return [this] { return now; };
    }
    RateLimiter::Sleep sleepFunction()
    {
        return [this](std::chrono::nanoseconds duration) -> QCoro::Task<> {
            sleeps.push_back(duration);
            now += duration;
            co_return;
        };
    }
};

// Runs a coroutine to its end on a nested event loop (which also serves the fake server).
template <typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(task);
}

// A fake server, an in-memory credential store and rate limiter, monitor and cache of
// the test's own, all wired into one environment; no stored IGDB token expiry.
class ServiceTest : public ::testing::Test
{
protected:
    ServiceTest()
        : environment(credentials)
    {
        environment.endpoints = server.endpoints();
        environment.rateLimiter = &rateLimiter;
        environment.monitor = &monitor;
        environment.cache = &cache;
        QSettings().remove(TwitchTokenClient::ExpiryKey);
    }
    ~ServiceTest() override
    {
        // Calls the test leaves waiting end while what they use is still here; nothing
        // would end them later.
        endWaitingServiceRequests();
        QSettings().remove(TwitchTokenClient::ExpiryKey);
    }

    // Every service at an address that refuses connections, as when the network is down.
    void goOffline()
    {
        QTcpServer closed;
        EXPECT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        environment.endpoints = ServiceEndpoints{address, address, address, address, address, address, address};
    }

    FakeHttpServer server;
    MemoryCredentialStore credentials;
    FakeClock clock;
    RateLimiter rateLimiter{clock.nowFunction(), clock.sleepFunction()};
    APIMonitor monitor{rateLimiter};
    APICache cache;
    ServiceEnvironment environment;
};
