#pragma once

#include "widgets/image_loading.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QUrl>

#include <functional>
#include <optional>

class PictureDownloadsWorker;

// What came of fetching a picture from the web.
struct PictureDownload
{
    QByteArray bytes;
    // Set when no answer came (refused, unreachable, nothing for the idle time-out) or
    // the download grew past what a picture may have; `bytes` is then empty.
    std::optional<ImageLoadError> failure;
    // An answer came, but the server reported an error with it (a not-found page, say).
    bool isErrorAnswer = false;
};

// Fetches pictures from the web on a thread of their own through one network manager
// that lives as long as the process: connections and DNS answers are reused, and setting
// up TLS or reading answers never holds up the UI thread. A download fails when no data
// comes for its idle time-out, and is given up once it grows past what a picture may
// have, whatever size it claimed. Main thread only.
class PictureDownloads : public QObject
{
    Q_OBJECT

public:
    // The one instance of the application, created on first use.
    static PictureDownloads& shared();
    ~PictureDownloads() override;

    // Fetches `address`; `done` runs on the main thread with the outcome, unless
    // `context` is gone by then.
    void fetch(const QUrl& address, int idleTimeoutMs, QObject* context,
               std::function<void(const PictureDownload&)> done);

private:
    friend class PictureDownloadsWorker;
    struct Waiting
    {
        QPointer<QObject> context;
        std::function<void(const PictureDownload&)> done;
    };

    explicit PictureDownloads(QObject* parent);
    void deliver(quint64 id, const PictureDownload& download);

    QThread m_thread;
    PictureDownloadsWorker* m_worker;
    QHash<quint64, Waiting> m_waiting;
    quint64 m_nextId = 0;
};
