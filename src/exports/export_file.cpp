#include "exports/export_file.h"

namespace {

// Small writes are gathered into pieces of this size before they reach the system.
constexpr qsizetype kPieceBytes = 64 * 1024;

} // namespace

ExportFile::ExportFile(const QString& destination)
    : m_file(destination)
{
    // Never written in place: a failure keeps the old file whole.
    m_file.setDirectWriteFallback(false);
}

bool ExportFile::openForWriting()
{
    // Unbuffered, so a write the system takes only in part comes back short at once, and
    // writing the rest meets the reason.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(m_file.errorString());
        return false;
    }
    return open(QIODevice::WriteOnly);
}

bool ExportFile::commit()
{
    if (m_failed || !writeOut())
        return false;
    if (!m_file.commit()) {
        fail(m_file.errorString());
        return false;
    }
    close();
    return true;
}

qint64 ExportFile::readData(char*, qint64)
{
    return -1;
}

qint64 ExportFile::writeData(const char* data, qint64 length)
{
    if (m_failed)
        return -1;
    m_pending.append(data, length);
    if (m_pending.size() >= kPieceBytes && !writeOut())
        return -1;
    return length;
}

bool ExportFile::writeOut()
{
    qsizetype written = 0;
    while (written < m_pending.size()) {
        const qint64 taken = m_file.write(m_pending.constData() + written, m_pending.size() - written);
        if (taken <= 0) {
            fail(m_file.errorString());
            return false;
        }
        written += qsizetype(taken);
    }
    m_pending.clear();
    return true;
}

void ExportFile::fail(const QString& reason)
{
    m_failed = true;
    m_pending.clear();
    setErrorString(reason.isEmpty() ? QObject::tr("The file could not be written.") : reason);
}
