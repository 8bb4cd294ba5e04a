/*
 * Both paths ask `LibraryImport::stopRuns` for a message, or none when there is nothing to tell.
 * `stopRunsForNextStart` queues it in the settings for the next start. The close handler shows it
 * modally, then lets the close go on.
 */
#include "app/quit_import_guard.h"

#include "app/pending_recovery_message.h"
#include "transfer/library_import.h"

#include <QMessageBox>

QuitImportGuard::QuitImportGuard(QWidget& window, LibraryImport& import, QSettings& settings)
    : WindowEventWatcher(window, QEvent::Close)
    , m_import(import)
    , m_settings(settings)
{
}

void QuitImportGuard::stopRunsForNextStart()
{
    if (const std::optional<QString> stopped = m_import.stopRuns())
        queuePendingRecoveryMessage(m_settings, {tr("Import Stopped"), *stopped});
}

bool QuitImportGuard::windowEvent(QEvent* close)
{
    // A second request to close while the message is read waits for it.
    if (m_telling) {
        close->ignore();
        return true;
    }
    const std::optional<QString> stopped = m_import.stopRuns();
    if (!stopped)
        return false;
    m_telling = true;
    QMessageBox box(QMessageBox::Information, tr("Import Stopped"), *stopped, QMessageBox::Ok, &m_window);
    box.setObjectName(QStringLiteral("importStoppedAtQuitAlert"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    m_telling = false;
    // Returning false lets the close reach the window, so the quit goes on once the message is
    // dismissed.
    return false;
}
