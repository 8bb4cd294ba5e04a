/*
 * Turns a chosen search result and the answers of its lookups into the values a game takes.
 * lookUpMatchedGameValues awaits the details, then HowLongToBeat, each through a NetworkManager of
 * its own, and hands both answers with the result to matchedGameValues, which picks field by
 * field.
 */
#include "sheets/matched_game_values.h"

#include "services/network_manager.h"

namespace {

template <typename T>
std::optional<T> detailsFirst(const std::optional<T>& fromDetails, const std::optional<T>& fromResult)
{
    // A details value that is present wins even when it is zero or empty; the result's value
    // counts only where the details have none.
    return fromDetails ? fromDetails : fromResult;
}

} // namespace

MatchedGameValues matchedGameValues(const RAWGGameItem& result, const std::optional<RAWGGameDetails>& details,
                                    std::optional<double> howLongToBeatHours)
{
    MatchedGameValues values;
    values.title = result.name;
    values.rawgID = result.id;
    if (details) {
        values.coverURL = details->backgroundImage.value_or(QString());
        values.platforms = details->platformNames();
        values.aboutGame = details->descriptionRaw.value_or(QString());
    } else {
        values.coverURL = result.backgroundImage.value_or(QString());
        values.platforms = result.platformNames();
    }
    values.metascore = detailsFirst(details ? details->metacritic : std::nullopt, result.metacritic);
    values.releaseDate =
        NetworkManager::parseReleaseDate(detailsFirst(details ? details->released : std::nullopt, result.released));

    const std::optional<qint64> playtime = detailsFirst(details ? details->playtime : std::nullopt, result.playtime);
    // Example: with no hours found, a playtime of 0 leaves no time to beat, while a playtime of 12
    // gives 12.0.
    if (howLongToBeatHours)
        values.timeToBeat = howLongToBeatHours;
    else if (playtime && *playtime >= 1)
        values.timeToBeat = double(*playtime);
    return values;
}

QCoro::Task<MatchedGameValues> lookUpMatchedGameValues(ServiceEnvironment services, RAWGGameItem result)
{
    const std::optional<RAWGGameDetails> details =
        co_await NetworkManager(services).fetchGameDetails(result.id, std::nullopt);
    const std::optional<double> hours = co_await NetworkManager(services).fetchHowLongToBeat(result.name);
    co_return matchedGameValues(result, details, hours);
}
