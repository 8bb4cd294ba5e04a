#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <optional>

class QSettings;
class QWidget;

// Shows the "Game Library Reset" alert on a window after the library had to be reset.
// The queued message is taken from the settings when the window is shown, so only the
// first window shown displays it, and only once, even when the user quits without
// answering.
class DataRecoveryAlert : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the window.
    DataRecoveryAlert(QWidget& window, QSettings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPendingMessage();
    void present();
    void dismiss();

    QWidget& m_window;
    QSettings& m_settings;
    // Set while the alert is shown.
    std::optional<QString> m_message;
    QPointer<QMessageBox> m_alert;
};
