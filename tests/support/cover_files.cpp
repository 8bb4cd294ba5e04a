/*
 * Writes numbered gradient JPEG pictures into a folder and returns their file URLs in order.
 */
#include "support/cover_files.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

QStringList writeCoverFiles(const QString& folder, int count, QSize size)
{
    // Creates the folder and any missing parents, so each save below has a place to write.
    QDir().mkpath(folder);
    QStringList addresses;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        // The hue steps 67 degrees per picture: i = 0 gives 0 and 140, i = 6 gives 42 and 182.
        gradient.setColorAt(0, QColor::fromHsv((i * 67) % 360, 200, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 67 + 140) % 360, 220, 90));
        painter.fillRect(image.rect(), gradient);
        QFont font = painter.font();
        // A quarter of the height, so 225 pixels for the default 900.
        font.setPixelSize(size.height() / 4);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i + 1));
        // Painting must end before the image is saved.
        painter.end();
        const QString path = QDir(folder).filePath(QStringLiteral("shared-cover-%1.jpg").arg(i + 1));
        image.save(path, "JPG", 85);
        addresses << QUrl::fromLocalFile(path).toString();
    }
    return addresses;
}
