#pragma once

#include "app/window_event_watcher.h"

class LibraryImport;
class QSettings;

// A quit that cuts an import run short says how far the run got. The games it made stay
// in the library (each of its turns was saved as it ended) and the rest of its rows never
// come, so the quit stops the runs first: what it says is what the library keeps. On an
// interactive quit a message says it before the main window closes; a quit by a signal
// (a logout, `kill`), which no one may be there to read, leaves it for the next start,
// where the window shows it as it opens (DataRecoveryAlert).
class QuitImportGuard : public WindowEventWatcher
{
    Q_OBJECT

public:
    QuitImportGuard(QWidget& window, LibraryImport& import, QSettings& settings);

    // For a quit by a signal, before the window closes.
    void stopRunsForNextStart();

protected:
    bool windowEvent(QEvent* close) override;

private:
    LibraryImport& m_import;
    QSettings& m_settings;
    bool m_telling = false;
};
