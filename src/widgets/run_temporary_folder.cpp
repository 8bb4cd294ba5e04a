#include "widgets/run_temporary_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many characters as mkdtemp puts in place of the X's, each a letter or a digit.
constexpr qsizetype UniquePartLength = 6;
// A run starting beside this one may find the folder between its making and its locking
// and take it for a leftover; another one is made then.
constexpr int MakeAttempts = 3;

bool isFolderName(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + 1 + UniquePartLength || !name.startsWith(prefix + QLatin1Char('-')))
        return false;
    for (const QChar c : name.right(UniquePartLength)) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

bool isSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open folder is still the one at `path`.
bool isStillAt(int folder, const QByteArray& path)
{
    struct stat opened = {};
    struct stat there = {};
    return ::fstat(folder, &opened) == 0 && ::lstat(path.constData(), &there) == 0 && isSameFile(opened, there);
}

int openFolder(const QByteArray& path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

RunTemporaryFolder::RunTemporaryFolder(const QString& parent, const QString& prefix)
{
    for (int attempt = 0; attempt < MakeAttempts && m_lock < 0; ++attempt) {
        QByteArray path = QFile::encodeName(parent + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
        if (!::mkdtemp(path.data()))
            return;
        const int folder = openFolder(path);
        if (folder < 0)
            continue;
        // Where the file system keeps no such locks, no later run can judge the folder
        // either, and none removes it.
        const bool takenByAnother = ::flock(folder, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (takenByAnother || !isStillAt(folder, path)) {
            ::close(folder);
            continue;
        }
        m_lock = folder;
        m_path = QFile::decodeName(path);
    }
}

RunTemporaryFolder::~RunTemporaryFolder()
{
    remove();
}

QString RunTemporaryFolder::filePath(const QString& name) const
{
    return m_path + QLatin1Char('/') + name;
}

void RunTemporaryFolder::remove()
{
    if (!isValid())
        return;
    QDir(m_path).removeRecursively();
    ::close(m_lock);
    m_lock = -1;
}

void RunTemporaryFolder::removeLeftovers(const QString& parent, const QString& prefix)
{
    const QDir folder(parent);
    const QStringList names = folder.entryList({prefix + QStringLiteral("-*")},
                                               QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isFolderName(name, prefix))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat found = {};
        if (::lstat(path.constData(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != ::geteuid())
            continue;
        const int leftover = openFolder(path);
        if (leftover < 0)
            continue;
        struct stat opened = {};
        // The lock is had only once the run that held it is gone. It is kept until the
        // folder is removed, so a run that has just made the folder and not yet locked
        // it finds it taken and makes another.
        if (::fstat(leftover, &opened) == 0 && isSameFile(found, opened) && ::flock(leftover, LOCK_EX | LOCK_NB) == 0)
            QDir(folder.filePath(name)).removeRecursively();
        ::close(leftover);
    }
}
