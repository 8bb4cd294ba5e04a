#include "app/app_paths.h"
#include "app/brindlemoor_app.h"
#include "model/process_time_zone.h"
#include "services/keychain_credential_store.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

#include <cstdlib>

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
    QApplication::setApplicationName(QStringLiteral("Brindlemoor"));
    QApplication::setApplicationVersion(QStringLiteral(BRINDLEMOOR_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/AppIcon.svg")));

    QSettings settings;
    KeychainCredentialStore credentials;
    BrindlemoorApp brindlemoor(AppPaths::standard(), settings, credentials);
    if (const std::optional<QString> fatalMessage = brindlemoor.start()) {
        BrindlemoorApp::reportFatalError(*fatalMessage);
        return EXIT_FAILURE;
    }
    brindlemoor.showMainWindow();
    return app.exec();
}
