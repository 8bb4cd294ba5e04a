#include "widgets/goose_image.h"

#include <QFile>
#include <QImageReader>

QString gooseImageName(int number)
{
    return QStringLiteral("Goose_%1").arg(number, 2, 10, QLatin1Char('0'));
}

QImage gooseImage(const QString& name, const QSize& box)
{
    // A name is looked up among the drawings, never taken as a path.
    if (name.contains(QLatin1Char('/')) || box.isEmpty())
        return {};
    const QString path = QStringLiteral(":/images/%1.svg").arg(name);
    if (!QFile::exists(path))
        return {};
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (natural.isEmpty())
        return {};
    // Drawn at the size it is shown, so it stays sharp.
    reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatio));
    reader.setBackgroundColor(Qt::transparent);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
