#pragma once

#include <QString>

#include <optional>

// Entries of a folder made, moved and removed as an export needs them, with the
// system's own reason when that fails ("Permission denied", "Read-only file system").

// Makes the folder `path` (its parent must exist); the reason when it can't.
std::optional<QString> makeFolder(const QString& path);

// Gives the entry `from` the name `to`, which it never takes from something already
// there; the reason when it can't.
std::optional<QString> moveEntry(const QString& from, const QString& to);

// Removes a file, or a folder with all it holds; a link goes itself, never what it
// points to. Failures are passed over.
void removeEntry(const QString& path);
