#pragma once

#include "transfer/brindle_backup_document.h"

#include <QHash>
#include <QList>
#include <QString>

#include <stop_token>

// What became of a package's images in the Documents folder.
struct ImportedMedia
{
    // Package name → name in Documents, for images that could not have their own name
    // because a file with other bytes has it.
    QHash<QString, QString> renamed;
    int copied = 0;
    int reused = 0; // a file with the same bytes was there already
    int failed = 0;
};

// Copies the images of a package into the Documents folder (created when missing),
// file to file (copyIntoNewFile: in the kernel where it can) and each in pieces, until
// `stop` is requested: a quit never waits for a large image. Each image keeps its name unless a different file holds it; a file of the
// same bytes is reused. A destination is only ever created, never replaced, and never
// reached through a link; a copy is made under a hidden name and named only when whole,
// so one that fails or is stopped leaves nothing behind, and what an import killed
// midway left there is tidied first (removeAbandonedLeftovers). Only plain names are
// written, directly inside Documents. Safe to run on any thread.
ImportedMedia copyImportedMedia(const QList<BackupMediaFile>& files, const QString& documentsFolder,
                                std::stop_token stop = {});
