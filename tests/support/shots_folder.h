#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Where tests write pictures of views for looking at by eye: the folder that
// BRINDLEMOOR_SHOTS names, or nowhere when it names none (a test then skips), e.g.
// `BRINDLEMOOR_SHOTS=/tmp/shots ./build/tests/gameshow/test_gameshow_ui --gtest_filter='*Shots*'`.
class ShotsFolder
{
public:
    ShotsFolder() : m_path(qEnvironmentVariable("BRINDLEMOOR_SHOTS"))
    {
        if (!m_path.isEmpty())
            QDir().mkpath(m_path);
    }

    bool isSet() const { return !m_path.isEmpty(); }

    // Writes a picture of the widget as `name`.png; false when it could not be written.
    bool save(QWidget& widget, const QString& name) const
    {
        return widget.grab().save(QDir(m_path).filePath(name + QStringLiteral(".png")));
    }

private:
    QString m_path;
};
