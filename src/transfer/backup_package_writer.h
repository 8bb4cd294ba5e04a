#pragma once

#include "transfer/brindle_backup_document.h"
#include "transfer/folder_entries.h"

#include <functional>

struct PackageWriteResult
{
    bool saved = false;
    // Why the package could not be saved; empty when it was.
    QString errorMessage;
};

// How the writer forces what it made to the disk: the system's calls, or a test's, which
// sees when they come. Each gives the reason when it fails.
struct PackageDiskSync
{
    // Everything written in the file system that holds the folder.
    std::function<std::optional<QString>(const QString& folder)> fileSystem = syncFileSystem;
    // The names made, moved or removed in the folder.
    std::function<std::optional<QString>(const QString& folder)> folderNames = syncFolder;
};

// Writes the package as the folder `destination`. It is built in a fresh folder beside
// the destination, forced to the disk, and only then swapped in; an existing package is
// removed once the new one's name is on the disk too. So a failed save, or a power cut
// at any moment, leaves an existing package as it was and no partial one under its name.
// Images are copied file to file, in the kernel where it can, never whole in memory; one
// that can no longer be read is left out, while a file that cannot be written fails the
// save with the system's reason. What exports killed midway left in the destination's
// folder is tidied first (removeAbandonedLeftovers). Safe to run on any thread.
PackageWriteResult writeBackupPackage(const BrindleBackupDocument& document, const QString& destination,
                                      const PackageDiskSync& sync = {});
