/*
 * A per-test temporary folder. The constructor and writes throw std::runtime_error on failure,
 * while a read of a missing or unreadable file returns empty bytes.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

TempDir::TempDir()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = filePath(name);
    // Parent folders are made first, so a nested name is written in one call. A short write counts
    // as a failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
    return path;
}

QString TempDir::writeUrl(const QString& name, const QByteArray& bytes) const
{
    return QUrl::fromLocalFile(write(name, bytes)).toString();
}

QByteArray TempDir::read(const QString& name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
