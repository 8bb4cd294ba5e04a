#include "transfer/export_file.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Small writes are gathered into pieces of this size before they reach the system.
constexpr qsizetype kPieceBytes = 64 * 1024;

std::unique_ptr<QFileDevice> makeFile(const QString& destination, ExportFile::Placement placement)
{
    if (placement == ExportFile::Placement::Fresh)
        return std::make_unique<QFile>(destination);
    auto file = std::make_unique<QSaveFile>(destination);
    // Never written in place: a failure keeps the old file whole.
    file->setDirectWriteFallback(false);
    return file;
}

} // namespace

ExportFile::ExportFile(const QString& destination, Placement placement)
    : m_placement(placement)
    , m_file(makeFile(destination, placement))
{
}

ExportFile::~ExportFile()
{
    // A save file drops its temporary file by itself; a fresh one is removed here.
    if (m_placement == Placement::Fresh && m_created && !m_committed)
        static_cast<QFile&>(*m_file).remove();
}

bool ExportFile::openForWriting()
{
    // Unbuffered, so a write the system takes only in part comes back short at once, and
    // writing the rest meets the reason.
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (m_placement == Placement::Fresh)
        mode |= QIODevice::NewOnly;
    if (!m_file->open(mode)) {
        fail(m_file->errorString());
        return false;
    }
    m_created = true;
    return open(QIODevice::WriteOnly);
}

bool ExportFile::commit()
{
    if (m_failed || !writeOut())
        return false;
    if (m_placement == Placement::Replacing) {
        if (!static_cast<QSaveFile&>(*m_file).commit()) {
            fail(m_file->errorString());
            return false;
        }
    } else {
        m_file->close();
        if (m_file->error() != QFileDevice::NoError) {
            fail(m_file->errorString());
            return false;
        }
    }
    m_committed = true;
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
    // A piece large enough goes out as it is, without a copy.
    if (m_pending.isEmpty() && length >= kPieceBytes)
        return writeAll(data, length) ? length : -1;
    m_pending.append(data, length);
    if (m_pending.size() >= kPieceBytes && !writeOut())
        return -1;
    return length;
}

bool ExportFile::writeOut()
{
    if (!writeAll(m_pending.constData(), m_pending.size()))
        return false;
    m_pending.clear();
    return true;
}

bool ExportFile::writeAll(const char* data, qint64 length)
{
    qint64 written = 0;
    while (written < length) {
        const qint64 taken = m_file->write(data + written, length - written);
        if (taken <= 0) {
            fail(m_file->errorString());
            return false;
        }
        written += taken;
    }
    return true;
}

void ExportFile::fail(const QString& reason)
{
    m_failed = true;
    m_pending.clear();
    setErrorString(reason.isEmpty() ? QObject::tr("The file could not be written.") : reason);
}
