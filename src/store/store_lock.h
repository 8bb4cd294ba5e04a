#pragma once

#include "store/store_error.h"

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// Keeps a second running copy away from the store: SQLite lets several processes share
// a file, and two copies each saving their own view of the library would undo each
// other's work. A lock that no running copy holds (left behind by a copy that is gone,
// by another account, or empty or garbled) is taken over. The lock is never waited on
// and no more than its first few lines are read.
//
// Returns the held lock, or sets `error` to why it can't be had: the library is in use
// by a running copy; the folder has a problem of its own (it can't be written, its disk
// is full), which a stale lock that can't be removed must not hide; or what lies where
// the lock belongs can't be judged or taken over (no plain file, no permission to read
// it), which the message names with what the user can do about it.
std::unique_ptr<QLockFile> lockStore(const QString& storePath, std::optional<StoreError>* error);

// The message for a store file or folder on a file system mounted read-only.
QString readOnlyFileSystemProblem(const QString& path);
