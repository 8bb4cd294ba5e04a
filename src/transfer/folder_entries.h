#pragma once

#include <QString>

#include <optional>

// Entries of a folder made, moved, removed and forced to the disk as an export needs
// them, with the system's own reason when that fails ("Permission denied", "Read-only
// file system", "Input/output error").

// Makes the folder `path` (its parent must exist); the reason when it can't.
std::optional<QString> makeFolder(const QString& path);

// Gives the entry `from` the name `to`, which it never takes from something already
// there; the reason when it can't.
std::optional<QString> moveEntry(const QString& from, const QString& to);

// Removes a file, or a folder with all it holds; a link goes itself, never what it
// points to. Failures are passed over.
void removeEntry(const QString& path);

// Forces to the disk everything written in the file system that holds `path`, which
// makes a folder that was just filled durable with one call (syncfs); the reason when
// it can't.
std::optional<QString> syncFileSystem(const QString& path);

// Forces to the disk the names made, moved or removed in the folder `path` (fsync); the
// reason when it can't. A file system that keeps no such promise has nothing to force.
std::optional<QString> syncFolder(const QString& path);
