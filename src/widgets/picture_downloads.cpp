#include "widgets/picture_downloads.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <memory>
#include <set>

using DownloadPromise = std::shared_ptr<QPromise<PictureDownload>>;

// Lives on the downloads' thread, with the network manager it makes there.
class PictureDownloadsWorker : public QObject
{
public:
    // A download the thread's end cut short still ends, as a failure.
    ~PictureDownloadsWorker() override
    {
        for (const DownloadPromise& promise : m_pending)
            settle(promise, {QByteArray(), ImageLoadError{ImageLoadError::Kind::Network, QStringLiteral("Closed")}});
    }

    void get(const DownloadPromise& promise, const QUrl& address, int idleTimeoutMs, int totalTimeoutMs)
    {
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        QNetworkRequest request(address);
        request.setTransferTimeout(idleTimeoutMs);
        QNetworkReply* reply = m_network->get(request);
        m_pending.insert(promise);
        auto tooLarge = std::make_shared<bool>(false);
        // Given up as soon as the size shows, in the stated length or in the bytes that came,
        // before the rest is read. Not by the download's progress, which Qt reports only now
        // and then: a large answer could come whole before it showed, or a slow machine's
        // idle time-out end it first.
        const auto giveUpWhenTooLarge = [reply, tooLarge] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxImageSourceBytes
                || reply->bytesAvailable() > kMaxImageSourceBytes) {
                *tooLarge = true;
                reply->abort();
            }
        };
        connect(reply, &QNetworkReply::metaDataChanged, reply, giveUpWhenTooLarge);
        connect(reply, &QNetworkReply::readyRead, reply, giveUpWhenTooLarge);
        if (totalTimeoutMs > 0)
            QTimer::singleShot(totalTimeoutMs, reply, &QNetworkReply::abort);
        connect(reply, &QNetworkReply::finished, this, [this, promise, reply, tooLarge] {
            reply->deleteLater();
            PictureDownload download;
            const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
            if (*tooLarge) {
                download.failure = ImageLoadError{ImageLoadError::Kind::TooLarge, QStringLiteral("The download is too large")};
            } else if (reply->error() != QNetworkReply::NoError && !answered) {
                download.failure = ImageLoadError{ImageLoadError::Kind::Network, reply->errorString()};
            } else {
                download.bytes = reply->readAll();
                download.isErrorAnswer = reply->error() != QNetworkReply::NoError;
            }
            // Both time-outs end the reply by aborting it, whether or not an answer had begun.
            download.timedOut = !*tooLarge
                && (reply->error() == QNetworkReply::OperationCanceledError
                    || reply->error() == QNetworkReply::TimeoutError);
            m_pending.erase(promise);
            settle(promise, download);
        });
    }

private:
    static void settle(const DownloadPromise& promise, const PictureDownload& download)
    {
        promise->addResult(download);
        promise->finish();
    }

    QNetworkAccessManager* m_network = nullptr;
    std::set<DownloadPromise> m_pending;
};

namespace {

QPointer<PictureDownloads>& sharedPictureDownloads()
{
    static QPointer<PictureDownloads> instance;
    return instance;
}

// The thread ends first thing as the application goes: what it uses of Qt's network
// (the TLS back end) goes with the application's objects.
void endSharedPictureDownloads()
{
    delete sharedPictureDownloads().data();
}

} // namespace

PictureDownloads::PictureDownloads(QObject* parent)
    : QObject(parent), m_worker(new PictureDownloadsWorker)
{
    m_thread.setObjectName(QStringLiteral("Picture downloads"));
    m_worker->moveToThread(&m_thread);
    // The worker and its network manager end on their own thread, as it finishes.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

PictureDownloads::~PictureDownloads()
{
    m_thread.quit();
    m_thread.wait();
}

PictureDownloads& PictureDownloads::shared()
{
    QPointer<PictureDownloads>& instance = sharedPictureDownloads();
    if (!instance) {
        instance = new PictureDownloads(nullptr);
        qAddPostRoutine(endSharedPictureDownloads);
    }
    return *instance;
}

QFuture<PictureDownload> PictureDownloads::fetch(const QUrl& address, int idleTimeoutMs, int totalTimeoutMs)
{
    auto promise = std::make_shared<QPromise<PictureDownload>>();
    promise->start();
    QFuture<PictureDownload> outcome = promise->future();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, promise, address, idleTimeoutMs, totalTimeoutMs] {
            worker->get(promise, address, idleTimeoutMs, totalTimeoutMs);
        },
        Qt::QueuedConnection);
    return outcome;
}
