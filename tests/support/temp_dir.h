#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh folder per test for stores and media, removed when the test ends.
class TempDir
{
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes to a file below the folder, creating missing folders; returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    // The same, returning the file's "file://" address.
    QString writeUrl(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};
