/*
 * Maps each service to the name the request monitor shows for it in its warnings.
 */
#include "services/service_endpoints.h"

QString serviceName(ServiceHost host)
{
    switch (host) {
    case ServiceHost::RAWG:
        return QStringLiteral("RAWG");
    case ServiceHost::IGDB:
        return QStringLiteral("IGDB");
    case ServiceHost::Twitch:
        return QStringLiteral("Twitch");
    case ServiceHost::Metacritic:
        return QStringLiteral("Metacritic");
    case ServiceHost::HowLongToBeat:
        return QStringLiteral("HowLongToBeat");
    case ServiceHost::Steam:
        return QStringLiteral("Steam");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it gives
    // an empty name.
    return {};
}
