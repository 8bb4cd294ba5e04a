#include "services/network_manager.h"

#include "services/twitch_token_client.h"

NetworkManager::NetworkManager(ServiceEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
}

void NetworkManager::setSearchResults(QList<RAWGGameItem> results)
{
    m_searchResults = std::move(results);
    emit searchResultsChanged();
}

void NetworkManager::setIsLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

std::optional<QDateTime> NetworkManager::parseReleaseDate(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QDate date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date.startOfDay();
}

QCoro::Task<std::optional<QString>> NetworkManager::getIGDBToken(bool forceRefresh)
{
    co_return co_await TwitchTokenClient(m_environment).accessToken(forceRefresh);
}
