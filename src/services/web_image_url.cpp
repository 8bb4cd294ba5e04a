/*
 * Passes a picture address through only when it parses as an http or https URL with a host.
 */
#include "services/web_image_url.h"

#include <QUrl>

std::optional<QString> webImageURL(const QString& address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    // Returns the text as given, not QUrl's normalized form.
    return address;
}

std::optional<QString> webImageURL(const std::optional<QString>& address)
{
    if (!address)
        return std::nullopt;
    return webImageURL(*address);
}
