#pragma once

#include "support/temp_dir.h"

#include <QString>

#include <cerrno>
#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>

// A folder where a file of more than a few kilobytes cannot be written. Where the process
// may mount file systems (as root, mostly) it is a tmpfs of `bytes` (16 KiB unless told),
// which fills up as a real disk does; elsewhere the process's file size limit is lowered
// to `bytes` for the object's life, which fails a write past it the same way but with
// its own reason. A small file still fits.
class SmallDisk
{
public:
    explicit SmallDisk(rlim_t bytes = 16 * 1024)
    {
        const QByteArray where = path().toLocal8Bit();
        const QByteArray size = "size=" + QByteArray::number(quint64(bytes));
        m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", 0, size.constData()) == 0;
        if (m_mounted)
            return;
        // Past the limit the system sends a signal that would end the process.
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previousLimit);
        rlimit lowered = m_previousLimit;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }

    ~SmallDisk()
    {
        if (m_mounted) {
            ::umount2(path().toLocal8Bit().constData(), MNT_DETACH);
            return;
        }
        ::setrlimit(RLIMIT_FSIZE, &m_previousLimit);
        std::signal(SIGXFSZ, m_previousSignal);
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    QString path() const { return m_dir.path(); }
    // As TempDir's.
    QString write(const QString& name, const QByteArray& bytes) const { return m_dir.write(name, bytes); }
    QByteArray read(const QString& name) const { return m_dir.read(name); }
    // What the system says when a write does not fit.
    QString reason() const { return qt_error_string(m_mounted ? ENOSPC : EFBIG); }

private:
    TempDir m_dir;
    bool m_mounted = false;
    rlimit m_previousLimit{};
    void (*m_previousSignal)(int) = SIG_DFL;
};
