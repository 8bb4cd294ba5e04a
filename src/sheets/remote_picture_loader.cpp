#include "sheets/remote_picture_loader.h"

#include "services/web_image_url.h"
#include "widgets/image_loading.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QtConcurrent>

#include <cmath>

RemotePictureLoader::RemotePictureLoader(QObject* parent)
    : QObject(parent)
    , m_devicePixelRatio(qGuiApp ? qGuiApp->devicePixelRatio() : 1.0)
{
}

RemotePictureLoader::~RemotePictureLoader() = default;

QImage RemotePictureLoader::picture(const QString& address, QSize size, Fit fit)
{
    const QString key = QStringLiteral("%1x%2/%3 %4").arg(size.width()).arg(size.height()).arg(int(fit)).arg(address);
    if (const auto found = m_pictures.constFind(key); found != m_pictures.cend())
        return *found;
    if (!m_requested.contains(key)) {
        m_requested.insert(key);
        if (webImageURL(address)) {
            const QSize pixelSize(int(std::ceil(size.width() * m_devicePixelRatio)),
                                  int(std::ceil(size.height() * m_devicePixelRatio)));
            fetch(key, address, pixelSize, fit);
        }
    }
    return {};
}

void RemotePictureLoader::fetch(const QString& key, const QString& address, QSize pixelSize, Fit fit)
{
    const PictureDownload download = downloadPicture(m_network, QUrl(address), IdleTimeoutMs);
    QNetworkReply* reply = download.reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, key, address, reply, tooLarge = download.tooLarge, pixelSize, fit] {
                reply->deleteLater();
                if (*tooLarge || reply->error() != QNetworkReply::NoError)
                    return;
                decode(key, address, reply->readAll(), pixelSize, fit);
            });
}

void RemotePictureLoader::decode(const QString& key, const QString& address, const QByteArray& bytes,
                                 QSize pixelSize, Fit fit)
{
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key, address] {
        watcher->deleteLater();
        QImage image = watcher->result();
        if (image.isNull())
            return;
        image.setDevicePixelRatio(m_devicePixelRatio);
        m_pictures.insert(key, image);
        Q_EMIT pictureArrived(address);
    });
    watcher->setFuture(QtConcurrent::run([bytes, pixelSize, fit] { return decodeScaled(bytes, pixelSize, fit); }));
}

QImage RemotePictureLoader::decodeScaled(const QByteArray& bytes, QSize pixelSize, Fit fit)
{
    const ImageLoadResult decoded = decodeImage(bytes);
    if (decoded.error || pixelSize.isEmpty())
        return {};
    if (fit == Fit::Within)
        return decoded.image.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QImage filled = decoded.image.scaled(pixelSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return filled.copy((filled.width() - pixelSize.width()) / 2, (filled.height() - pixelSize.height()) / 2,
                       pixelSize.width(), pixelSize.height());
}
