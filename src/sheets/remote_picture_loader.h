#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

// The pictures of search results (row thumbnails, the preview's picture), fetched from
// the web and handed back decoded and scaled to the size they are shown at. Decoding and
// scaling run on a worker thread; arrivals are announced by address, so a list repaints
// only the rows that show it.
//
// Only http and https addresses are fetched, through the shared picture downloads. A
// picture is fetched once per size and decoded no larger than it takes to cover it: one
// that fails stays missing (no retry). Destroying the loader drops the results still to
// come. Main thread only.
class RemotePictureLoader : public QObject
{
    Q_OBJECT

public:
    enum class Fit {
        Within, // the whole picture inside the size, keeping its aspect ratio
        Fill,   // the size filled, keeping the aspect ratio; what overflows is cut off
    };

    // A request fails after this long without data.
    static constexpr int IdleTimeoutMs = 4'000;

    explicit RemotePictureLoader(QObject* parent = nullptr);
    ~RemotePictureLoader() override;

    // The picture once it has arrived, sharp at the screens' pixel ratio; until then a
    // null image, and the first call starts fetching it. `size` is in logical pixels.
    QImage picture(const QString& address, QSize size, Fit fit);

    // Decodes and scales on the calling thread.
    static QImage decodeScaled(const QByteArray& bytes, QSize pixelSize, Fit fit);

Q_SIGNALS:
    void pictureArrived(const QString& address);

private:
    void fetch(const QString& key, const QString& address, QSize pixelSize, Fit fit);
    void decode(const QString& key, const QString& address, const QByteArray& bytes, QSize pixelSize, Fit fit);

    qreal m_devicePixelRatio;
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_requested;
};
