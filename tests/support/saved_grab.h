#pragma once

#include <QImage>
#include <QString>

// The folder that BRINDLEMOOR_GRAB_DIR names for pictures to look at by eye; empty when
// it names none (a test that only takes pictures then skips).
inline QString grabFolder()
{
    return QString::fromLocal8Bit(qgetenv("BRINDLEMOOR_GRAB_DIR"));
}

// Saves a picture as NAME.png in that folder.
inline void saveGrab(const QImage& image, const QString& name)
{
    if (const QString folder = grabFolder(); !folder.isEmpty())
        image.save(folder + u'/' + name + QStringLiteral(".png"));
}
