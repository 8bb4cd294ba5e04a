#pragma once

#include "store/store_error.h"

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// Keeps a second running copy away from the store: SQLite lets several processes share
// a file, and two copies each saving their own view of the library would undo each
// other's work. A lock that names no running copy (left behind by a copy that is gone,
// or empty or garbled) is taken over.
//
// Returns the held lock, or sets `error` to why it can't be had: the library is in use
// by a running copy, or the folder has a problem of its own (it can't be written, its
// disk is full), which a stale lock that can't be removed must not hide.
std::unique_ptr<QLockFile> lockStore(const QString& storePath, std::optional<StoreError>* error);

// The message for a store file or folder on a file system mounted read-only.
QString readOnlyFileSystemProblem(const QString& path);
