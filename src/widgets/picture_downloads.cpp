#include "widgets/picture_downloads.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

// Lives on the downloads' thread, with the network manager it makes there.
class PictureDownloadsWorker : public QObject
{
public:
    explicit PictureDownloadsWorker(PictureDownloads& owner) : m_owner(owner) {}

    void get(quint64 id, const QUrl& address, int idleTimeoutMs)
    {
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        QNetworkRequest request(address);
        request.setTransferTimeout(idleTimeoutMs);
        QNetworkReply* reply = m_network->get(request);
        auto tooLarge = std::make_shared<bool>(false);
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
            if (received > kMaxImageSourceBytes || total > kMaxImageSourceBytes) {
                *tooLarge = true;
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::finished, this, [this, id, reply, tooLarge] {
            reply->deleteLater();
            PictureDownload download;
            const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
            if (*tooLarge)
                download.failure = ImageLoadError{ImageLoadError::Kind::TooLarge, QStringLiteral("The download is too large")};
            else if (reply->error() != QNetworkReply::NoError && !answered)
                download.failure = ImageLoadError{ImageLoadError::Kind::Network, reply->errorString()};
            else {
                download.bytes = reply->readAll();
                download.isErrorAnswer = reply->error() != QNetworkReply::NoError;
            }
            PictureDownloads* owner = &m_owner;
            QMetaObject::invokeMethod(owner, [owner, id, download] { owner->deliver(id, download); }, Qt::QueuedConnection);
        });
    }

private:
    PictureDownloads& m_owner;
    QNetworkAccessManager* m_network = nullptr;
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
    : QObject(parent), m_worker(new PictureDownloadsWorker(*this))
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

void PictureDownloads::fetch(const QUrl& address, int idleTimeoutMs, QObject* context,
                             std::function<void(const PictureDownload&)> done)
{
    const quint64 id = ++m_nextId;
    m_waiting.insert(id, {context, std::move(done)});
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, id, address, idleTimeoutMs] { worker->get(id, address, idleTimeoutMs); },
        Qt::QueuedConnection);
}

void PictureDownloads::deliver(quint64 id, const PictureDownload& download)
{
    const Waiting waiting = m_waiting.take(id);
    if (waiting.context && waiting.done)
        waiting.done(download);
}
