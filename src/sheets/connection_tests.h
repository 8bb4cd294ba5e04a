#pragma once

#include "services/service_environment.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The connection tests of the API settings sheet: each tries one service's
// credentials once and gives the text the sheet shows. The RAWG and IGDB tests go
// through the service facade as a lookup would, with the credentials in the store;
// the Steam test checks the key as typed with a request of its own. A test whose
// requests reached no server blames the network, not the key; one that found no
// credential in the store to send (the keyring refused to keep it) says so, with the
// keyring's reason. None changes the library or the credentials. Main thread only.
namespace ConnectionTests {

inline const QString Success = QStringLiteral("Success! Connection verified.");
inline const QString RAWGFailed = QStringLiteral("Failed to connect. Check key.");
inline const QString SteamInvalidURL = QStringLiteral("Invalid URL.");
// Every service's text when its request never reached the server.
inline const QString NetworkError = QStringLiteral("Network error. Check connection.");
inline const QString SteamFailed = QStringLiteral("Failed. Check Key or Steam status.");
inline const QString IGDBFailed = QStringLiteral("Failed to connect. Check credentials.");
// The RAWG and IGDB tests' text, followed by the keyring's reason when it has one, when
// the store holds no credential to test.
inline const QString NotSaved = QStringLiteral("Not tested: the key is not saved in the keyring.");

// A result text that reports success; only `Success` does.
bool isSuccess(const QString& status);

// A RAWG-only search for "Mario" on a facade of its own: success when it finds a game.
QCoro::Task<QString> testRAWGConnection(ServiceEnvironment environment);

// A GET of Steam's list of supported interfaces with the key: success on status 200
// with a body. The request skips the rate limiter and the request monitor, so a
// refused key never raises the rate-limit warning.
QCoro::Task<QString> testSteamConnection(ServiceEnvironment environment, QString key);

// The vertical cover of "Super Mario Bros." straight from IGDB with a token issued
// for the current client id and secret: success when an address comes back.
QCoro::Task<QString> testIGDBConnection(ServiceEnvironment environment);

} // namespace ConnectionTests
