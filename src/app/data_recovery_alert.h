#pragma once

#include "app/pending_recovery_message.h"
#include "app/window_event_watcher.h"

#include <QMessageBox>
#include <QPointer>

#include <optional>

class QSettings;

// Shows the queued recovery message on a window: after the library had to be reset
// ("Game Library Reset"), after a stray log was set aside, or after a quit by a signal
// stopped an import run ("Import Stopped"). The message is taken from
// the settings when the window is shown, so only the first window shown displays it, and
// only once, even when the user quits without answering.
class DataRecoveryAlert : public WindowEventWatcher
{
    Q_OBJECT

public:
    DataRecoveryAlert(QWidget& window, QSettings& settings);

protected:
    bool windowEvent(QEvent* show) override;

private:
    void loadPendingMessage();
    void present();
    void dismiss();

    QSettings& m_settings;
    // Set while the alert is shown.
    std::optional<RecoveryMessage> m_message;
    QPointer<QMessageBox> m_alert;
};
