#pragma once

#include <QString>

#include <optional>

// A picture address a service handed us, when it may be shown: an absolute http or
// https address with a host. Anything else (a "file://" URL, a relative path, a
// scheme of another kind) is refused, so that no service can point the application at
// local files.
std::optional<QString> webImageURL(const QString& address);

// The same for an address that may be absent.
std::optional<QString> webImageURL(const std::optional<QString>& address);
