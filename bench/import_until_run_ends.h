#pragma once

#include "transfer/library_import.h"

#include <QEventLoop>

#include <qcoro/qcorotask.h>

// Picks the item as the file dialog would, and waits for the end of the run it starts.
inline void importUntilRunEnds(LibraryImport& importer, const QString& path)
{
    bool ended = false;
    QEventLoop untilRunEnds;
    QObject::connect(&importer, &LibraryImport::runFinished, &untilRunEnds, [&] {
        ended = true;
        untilRunEnds.quit();
    });
    QCoro::waitFor(importer.importBackupOrCSV(path));
    if (!ended)
        untilRunEnds.exec();
}
