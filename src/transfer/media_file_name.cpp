#include "transfer/media_file_name.h"

#include "transfer/brindle_backup_document.h"

#include <QUrl>

std::optional<QString> mediaFileName(const QString& stored)
{
    const QString clean = QString(stored).remove(QLatin1String("#custom"));
    if (!clean.startsWith(QLatin1String("file://")))
        return std::nullopt;
    const QUrl url(clean, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    // Split before decoding, so an encoded "/" can't make a name into a path.
    const QString path = url.path(QUrl::FullyEncoded);
    const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toUtf8());
    if (!isAcceptedMediaName(name))
        return std::nullopt;
    return name;
}
