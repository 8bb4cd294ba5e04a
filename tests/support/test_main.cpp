#include "model/process_time_zone.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef BRINDLEMOOR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs at build time with no display: creating the application
    // there would abort the build.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Settings, data and caches of the run live in a private folder, so a test can
    // never read or change the user's real library, settings or media. Test mode puts
    // them under ~/.qttest, which test binaries running side by side would share: HOME
    // moves into the private folder too.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString dir = home.filePath(QString::fromLatin1(var));
        QDir().mkpath(dir);
        qputenv(var, QFile::encodeName(dir));
    }
    QStandardPaths::setTestModeEnabled(true);
    pinLocalTimeZone(); // as the application does

    TestApplication app(argc, argv);
    TestApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
    TestApplication::setApplicationName(QStringLiteral("Brindlemoor"));
    return RUN_ALL_TESTS();
}
