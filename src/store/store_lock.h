#pragma once

#include "store/store_error.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The library's lock, held for as long as this lives: a file beside the store that
// names the holder in QLockFile's lines (process id, program, host name, machine id,
// boot id) and carries a native lock (flock) for as long as its holder runs.
class StoreLock
{
public:
    StoreLock(QByteArray path, int fd);
    // Removes the file while its native lock is still held, then lets the lock go: a copy
    // starting meanwhile finds the lock held or gone, never free for a moment and then
    // removed under it.
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    QByteArray m_path;
    int m_fd;
};

// How long a lock that is empty or cut short, and so young that its copy may be writing
// it, is given before it is looked at again. Writing a lock takes microseconds.
inline constexpr std::chrono::milliseconds WriterPause{1000};

// Waits the time it is given.
using LockPause = std::function<void(std::chrono::milliseconds)>;

// Keeps a second running copy away from the store: SQLite lets several processes share
// a file, and two copies each saving their own view of the library would undo each
// other's work. A lock that no running copy holds is taken over: one whose native lock
// nobody holds (its copy is gone, or is a live copy that holds another library's lock),
// one from an earlier boot, and one empty, cut short or garbled that its copy never
// finished: an old one at once, a young one when it is still unfinished after `pause`
// has waited WriterPause (an empty `pause` sleeps for it). A lock from another
// computer, or one that can't say which computer made it, is kept: the message names
// that computer and the file to remove. The native lock is never waited on and no more
// than the lock's first few lines are read.
//
// Returns the held lock, or sets `error` to why it can't be had: the library is in use
// by a running copy, which the message says how to reach or quit; the folder has a
// problem of its own (it can't be written, its disk is full), which a stale lock that
// can't be removed must not hide; or what lies where the lock belongs can't be judged or
// taken over (no plain file, no permission to read it, another computer's lock), which
// the message names with what the user can do about it.
std::unique_ptr<StoreLock> lockStore(const QString& storePath, std::optional<StoreError>* error,
                                     const LockPause& pause = {});

// The message for a store file or folder on a file system mounted read-only.
QString readOnlyFileSystemProblem(const QString& path);
