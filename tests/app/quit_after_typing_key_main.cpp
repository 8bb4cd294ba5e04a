// Types a key into API Settings and quits at once with the Quit keys, the cursor still
// in the field, as a user does; then ends the way the application does once its window
// is gone. The keyring is the session's own, under the service given.
// Usage: app_quit_after_typing_key <keyring service> <folder for the library and settings>
// Exits 0 once the quit has run its course.
#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "child_application.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "services/credential_store.h"
#include "services/keychain_credential_store.h"
#include "support/hang_guard.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace {

int typeAKeyAndQuit(QApplication& app, const QString& service, const QString& folder)
{
    QSettings settings(folder + QStringLiteral("/Brindlemoor.conf"), QSettings::IniFormat);
    KeychainCredentialStore keyring(service);
    BrindlemoorApp brindlemoor(AppPaths(folder + QStringLiteral("/share")), settings, keyring);
    if (brindlemoor.start())
        return 3;
    MainWindow* window = brindlemoor.showMainWindow();
    window->state().setShowingAPIKeySheet(true);
    QDialog* sheet = window->modals().dialog(Modal::APIKeySheet);
    auto* field = sheet ? sheet->findChild<QLineEdit*>(CredentialStore::RawgAPIKey) : nullptr;
    if (!field || !QTest::qWaitFor([field] { return field->isEnabled(); }, HangGuardMs))
        return 4;
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("typed-key"));
    QKeySequence quit;
    for (const QAction* action : window->menuBar()->findChildren<QAction*>())
        if (action->text() == QLatin1String("Quit"))
            quit = action->shortcut();
    QTimer::singleShot(0, sheet, [sheet, quit] { QTest::keySequence(sheet->windowHandle(), quit); });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    runChildApplication(argc, argv, typeAKeyAndQuit);
}
