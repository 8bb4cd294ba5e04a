#pragma once

#include <QString>

// The services the application sends requests to. The rate limiter and the request
// monitor key their state by service rather than by host name, so services stay apart
// even when tests point several of them at one loopback server.
enum class ServiceHost { RAWG, IGDB, Twitch, Metacritic, HowLongToBeat, Steam };

// The name the request monitor shows in its warnings ("RAWG", "IGDB", "Metacritic",
// "HowLongToBeat", "Steam"); the Twitch token request is never reported.
QString serviceName(ServiceHost host);

// The base address (scheme and host, no trailing slash) of every service. The defaults
// are the real hosts; tests hand in "http://127.0.0.1:PORT".
struct ServiceEndpoints
{
    QString rawg = QStringLiteral("https://api.rawg.io");
    QString igdb = QStringLiteral("https://api.igdb.com");
    QString igdbImages = QStringLiteral("https://images.igdb.com");
    QString twitch = QStringLiteral("https://id.twitch.tv");
    QString metacritic = QStringLiteral("https://www.metacritic.com");
    QString howLongToBeat = QStringLiteral("https://howlongtobeat.com");
    QString steam = QStringLiteral("https://api.steampowered.com");
};
