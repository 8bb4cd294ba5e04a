#include "sheets/connection_tests.h"

#include "services/network_manager.h"
#include "services/service_request.h"

namespace ConnectionTests {

bool isSuccess(const QString& status)
{
    return status.contains(QStringLiteral("Success"));
}

QCoro::Task<QString> testRAWGConnection(ServiceEnvironment environment)
{
    NetworkManager facade(std::move(environment));
    co_await facade.search(QStringLiteral("Mario"), true);
    co_return facade.searchResults().isEmpty() ? RAWGFailed : Success;
}

QCoro::Task<QString> testSteamConnection(ServiceEnvironment environment, QString key)
{
    // The key travels as one encoded query value, so characters such as "&" or "#"
    // typed in it can't change the request.
    const std::optional<QUrl> url = serviceURL(environment.endpoints.steam,
                                               QStringLiteral("/ISteamWebAPIUtil/GetSupportedAPIList/v1/"),
                                               {{QStringLiteral("key"), key}});
    if (!url)
        co_return SteamInvalidURL;

    ServiceRequest request;
    request.service = ServiceHost::Steam;
    request.url = *url;
    request.reportToMonitor = false;
    request.waitsForRateLimiter = false;
    const std::optional<ServiceResponse> response = co_await sendServiceRequest(std::move(environment), std::move(request));
    if (!response)
        co_return SteamNetworkError;
    co_return response->status == 200 && !response->body.isEmpty() ? Success : SteamFailed;
}

QCoro::Task<QString> testIGDBConnection(ServiceEnvironment environment)
{
    NetworkManager facade(std::move(environment));
    const std::optional<QString> cover = co_await facade.fetchIGDBVerticalCover(
        QStringLiteral("Super Mario Bros."), false, IgdbLookups::Freshness::FromIGDBWithNewToken);
    co_return cover && !cover->isEmpty() ? Success : IGDBFailed;
}

} // namespace ConnectionTests
