#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// While it lives, the "https" addresses the application asks the desktop to open are
// kept here instead of reaching a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher();
    ~UrlCatcher() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};
