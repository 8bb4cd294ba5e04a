#pragma once

#include "widgets/image_loading.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QThread>
#include <QUrl>

#include <optional>

class PictureDownloadsWorker;

// What came of fetching a picture from the web.
struct PictureDownload
{
    QByteArray bytes;
    // Set when no answer came (refused, unreachable, nothing for the idle time-out, over
    // the total time) or the download grew past what a picture may have; `bytes` is then
    // empty.
    std::optional<ImageLoadError> failure;
    // An answer came, but the server reported an error with it (a not-found page, say).
    bool isErrorAnswer = false;
    // The download was given up for time: nothing came for the idle time-out, or it had
    // not finished by the total one.
    bool timedOut = false;
};

// Fetches pictures from the web on a thread of their own through one network manager
// that lives as long as the process: connections and DNS answers are reused, and setting
// up TLS or reading answers never holds up the UI thread. A download fails when no data
// comes for its idle time-out, and is given up as soon as the size it states, or the
// bytes that came whatever size it stated, pass what a picture may have. Main thread only.
class PictureDownloads : public QObject
{
    Q_OBJECT

public:
    // The one instance of the application, created on first use.
    static PictureDownloads& shared();
    ~PictureDownloads() override;

    // Fetches `address`; the future ends with the outcome (continue on it with a
    // context object, which drops the outcome once that object is gone). With a
    // `totalTimeoutMs`, a download still going after that long is given up too.
    QFuture<PictureDownload> fetch(const QUrl& address, int idleTimeoutMs, int totalTimeoutMs = 0);

private:
    explicit PictureDownloads(QObject* parent);

    QThread m_thread;
    PictureDownloadsWorker* m_worker;
};
