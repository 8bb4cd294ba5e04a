/*
 * Keeps every https address the application asks the desktop to open, for as long as this object
 * lives, instead of letting it reach a browser.
 */
#include "support/url_catcher.h"

#include <QDesktopServices>

UrlCatcher::UrlCatcher()
{
    // Qt finds the slot by its name, so renaming open would stop the addresses being caught.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}
