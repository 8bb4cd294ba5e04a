#pragma once

#include "transfer/brindle_backup_document.h"

struct PackageWriteResult
{
    bool saved = false;
    // Why the package could not be saved; empty when it was.
    QString errorMessage;
};

// Writes the package as the folder `destination`. It is built in a fresh folder beside
// the destination and swapped in only when complete, so a failed save leaves an existing
// package as it was and no partial one behind. Images are copied file to file, never
// whole in memory; one that can no longer be read is left out, while a file that cannot
// be written fails the save with the system's reason. What exports killed midway left in
// the destination's folder is tidied first (removeAbandonedLeftovers). Safe to run on
// any thread.
PackageWriteResult writeBackupPackage(const BrindleBackupDocument& document, const QString& destination);
