#include "app/brindlemoor_app.h"

#include "app/app_commands.h"
#include "app/data_recovery_alert.h"
#include "app/large_pages.h"
#include "app/main_window.h"
#include "app/model_container.h"
#include "app/quit_credential_guard.h"
#include "app/quit_import_guard.h"
#include "app/quit_save_guard.h"
#include "app/subsystem_wiring.h"
#include "app/window_geometry.h"
#include "extras/about_view.h"
#include "gameshow/show_audio_outputs.h"
#include "mainwindow/content_view.h"
#include "mainwindow/startup_tasks.h"
#include "services/credential_migration.h"
#include "services/service_environment.h"
#include "store/model_context.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/pending_edit.h"
#include "widgets/timed_steps.h"
#include "widgets/sound_folder.h"
#include "widgets/window_image_pages.h"
#include "widgets/plain_message_box.h"

#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <QThreadPool>

#include <cstdio>

BrindlemoorApp::BrindlemoorApp(AppPaths paths, QSettings& settings, CredentialStore& credentials, Clock& typingClock)
    : m_paths(std::move(paths))
    , m_settings(settings)
    , m_typingClock(typingClock)
    , m_credentials(credentials)
{
}

BrindlemoorApp::~BrindlemoorApp()
{
    delete m_aboutWindow;
    // The windows go before the library they show.
    m_mainWindow.reset();
    if (m_context)
        m_context->save();
}

std::optional<QString> BrindlemoorApp::start()
{
    ModelContainerResult container = makeModelContainer(m_paths, m_settings);
    if (!container.context)
        return container.fatalMessage;
    m_context = std::move(container.context);
    // Pictures of the user's own come only from these; a stored or imported reference to
    // any other file shows nothing.
    BrindleImageCache::shared().setLocalFolders(m_paths.ownPictureFolders());
    connect(qApp, &QCoreApplication::aboutToQuit, m_context.get(), [context = m_context.get()] { context->save(); });

    QCoro::waitFor(migrateAPIKeysToKeychain(m_credentials, m_settings));
    return std::nullopt;
}

void BrindlemoorApp::reportFatalError(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    // The message names what a lock file or the store says.
    askPlainly(nullptr, QMessageBox::Critical, QStringLiteral("Brindlemoor"), message);
}

MainWindow* BrindlemoorApp::showMainWindow()
{
    if (!m_mainWindow) {
        m_showAudio = std::make_unique<ShowAudio>();
        m_mainWindow = std::make_unique<MainWindow>(*m_context, m_paths, ServiceEnvironment(m_credentials), m_typingClock);
        installAppCommands(*m_mainWindow, *m_context, [this] { openAboutWindow(); }, [this] { quit(); });
        plugInSubsystems(*m_mainWindow, m_paths, [this] { openAboutWindow(); });
        plugInGameShow(*m_mainWindow, *m_showAudio, Clock::system());
        // Ready by the first show, which otherwise makes them as it starts.
        StartupTasks& startup = m_mainWindow->contentView().startupTasks();
        startup.whenFirstFrameShown([audio = m_showAudio.get()] {
            audio->music();
            audio->sounds();
        });
        startup.whenFirstFrameShown(endHeapGrowthForTheStart);
        // What runs that crashed or were killed left behind goes, beside the start.
        startup.whenFirstFrameShown([] { QThreadPool::globalInstance()->start(removeLeftoverSoundFolders); });
        new DataRecoveryAlert(*m_mainWindow, m_settings);
        new QuitSaveGuard(*m_mainWindow, *m_context);
        new QuitCredentialGuard(*m_mainWindow, m_credentials);
        new WindowGeometryKeeper(*m_mainWindow, m_settings);
        // Last, so it is the first to see the window close: the runs stop before the
        // changes are saved and before anything waits on the event loop.
        m_quitImportGuard = new QuitImportGuard(*m_mainWindow, m_mainWindow->libraryImport(), m_settings);
    }
    m_mainWindow->show();
    mapWindowImageAtFirstExposure(*m_mainWindow);
    return m_mainWindow.get();
}

void BrindlemoorApp::quit()
{
    // Before any window closes: an alert closed by the quit would drop what was typed
    // into it, and the main window saves as it closes.
    commitEveryPendingEdit();
    // Closing every window closes an open sheet first, then the main window.
    QApplication::closeAllWindows();
    // Closing the last window quits; with no window open, nothing else would.
    if (!m_mainWindow || !m_mainWindow->isVisible())
        QCoreApplication::quit();
}

void BrindlemoorApp::quitBySignal()
{
    if (m_quitImportGuard)
        m_quitImportGuard->stopRunsForNextStart();
    quit();
}

AboutView* BrindlemoorApp::openAboutWindow()
{
    if (!m_aboutWindow) {
        // A fresh view each time the window opens: the icon unspun, the secret hidden.
        m_aboutWindow = new AboutView;
        m_aboutWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_aboutWindow->setWindowTitle(tr("About Brindlemoor"));
        if (m_mainWindow)
            new CentredOverWindow(*m_aboutWindow, *m_mainWindow);
    }
    m_aboutWindow->show();
    m_aboutWindow->raise();
    m_aboutWindow->activateWindow();
    return m_aboutWindow;
}
