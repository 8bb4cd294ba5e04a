#pragma once

#include <QImage>
#include <QString>

// Saves a picture as NAME.png in the folder BRINDLEMOOR_GRAB_DIR names, to look at by eye.
inline void saveGrab(const QImage& image, const QString& name)
{
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_GRAB_DIR"); !folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + u'/' + name + QStringLiteral(".png"));
}
