/*
 * Fetches, decodes and keeps search-result pictures per address, size and fit. On the first miss
 * for a key, picture() marks the key requested and calls fetch(), whose download goes to decode().
 * decode() scales the picture on a worker thread; back on the loader's thread it stores the image
 * under the key and emits pictureArrived. A key stays in m_requested after any failure, so it is
 * never asked for again.
 */
#include "sheets/remote_picture_loader.h"

#include "services/web_image_url.h"
#include "widgets/image_loading.h"
#include "widgets/picture_downloads.h"

#include <QFutureWatcher>
#include <QGuiApplication>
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
    // Size and fit are part of the key, so a small Fill thumbnail and a larger Within picture of
    // one address are fetched and kept apart.
    const QString key = QStringLiteral("%1x%2/%3 %4").arg(size.width()).arg(size.height()).arg(int(fit)).arg(address);
    if (const auto found = m_pictures.constFind(key); found != m_pictures.cend())
        return *found;
    if (!m_requested.contains(key)) {
        m_requested.insert(key);
        if (webImageURL(address)) {
            // At a pixel ratio of 1.5, a logical height of 45 becomes 67.5, and ceil makes it 68,
            // so the picture is never short of the shown size.
            const QSize pixelSize(int(std::ceil(size.width() * m_devicePixelRatio)),
                                  int(std::ceil(size.height() * m_devicePixelRatio)));
            fetch(key, address, pixelSize, fit);
        }
    }
    return {};
}

void RemotePictureLoader::fetch(const QString& key, const QString& address, QSize pixelSize, Fit fit)
{
    PictureDownloads::shared()
        .fetch(QUrl(address), IdleTimeoutMs)
        .then(this, [this, key, address, pixelSize, fit](const PictureDownload& download) {
            if (!download.failure && !download.isErrorAnswer)
                decode(key, address, download.bytes, pixelSize, fit);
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
    // The bytes, size and fit are captured by value, so the worker never touches the loader.
    watcher->setFuture(QtConcurrent::run([bytes, pixelSize, fit] { return decodeScaled(bytes, pixelSize, fit); }));
}

QImage RemotePictureLoader::decodeScaled(const QByteArray& bytes, QSize pixelSize, Fit fit)
{
    if (pixelSize.isEmpty())
        return {};
    // Never decoded larger than it takes to cover the size, which either fit then scales
    // down from.
    const ImageLoadResult decoded = decodeImage(bytes, pixelSize);
    if (decoded.error)
        return {};
    if (fit == Fit::Within)
        return decoded.image.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QImage filled = decoded.image.scaled(pixelSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Example: a 400x200 picture filled into 100x100 scales to 200x100 and keeps the 100 columns
    // from x 50, which is its middle.
    return filled.copy((filled.width() - pixelSize.width()) / 2, (filled.height() - pixelSize.height()) / 2,
                       pixelSize.width(), pixelSize.height());
}
