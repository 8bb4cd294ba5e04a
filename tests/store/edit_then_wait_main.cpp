// Opens a library, makes one kind of edit, lets the event loop end that turn, says
// "ready" and then waits without an event loop, so nothing more happens before the
// test kills it. Arguments: the store's path, then "one", "bulk", "import" (the import
// reads a CSV of 100 rows whose path is the third argument), "importing" (the import of
// a CSV of many rows, a game a turn; "ready" comes after 20 games, and the run goes
// on), "undo" (every game deleted in one turn, then that turn undone) or "undoing" (the
// same, but "ready" comes before the undo, which the kill then meets midway or just
// after).
#include "services/service_environment.h"
#include "store/model_context.h"
#include "support/hang_guard.h"
#include "support/memory_credential_store.h"
#include "support/quiet_import_state.h"
#include "transfer/library_import.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    ModelContext::OpenResult opened = ModelContext::open(args[1]);
    if (!opened.context)
        return 3;
    ModelContext& context = *opened.context;
    const QString kind = args[2];
    const qsizetype gamesBefore = context.games().size();

    MemoryCredentialStore credentials;
    QuietImportState progress;
    LibraryImport importer(context, progress, ServiceEnvironment(credentials), QString());
    if (kind == u"one") {
        context.games().first()->setTitle(QStringLiteral("Edited"));
    } else if (kind == u"bulk") {
        for (Game* game : context.games())
            game->setMyRating(77);
    } else if (kind == u"undo" || kind == u"undoing") {
        for (Game* game : QList<Game*>(context.games()))
            context.remove(game);
        QCoreApplication::processEvents();
        if (kind == u"undoing")
            QTextStream(stdout) << "ready" << Qt::endl;
        context.undo();
    } else if (kind == u"import" && args.size() > 3) {
        importer.importBackupOrCSV(args[3]);
        // The rows are read on a worker; the games come in one turn when they are back.
        const QDeadlineTimer deadline(HangGuardMs);
        while (context.games().size() < gamesBefore + 100 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    } else if (kind == u"importing" && args.size() > 3) {
        importer.setClock(
            [&progress] { return LibraryImport::Clock::time_point(progress.importedCount() * LibraryImport::TurnBudget); });
        importer.importBackupOrCSV(args[3]);
        const QDeadlineTimer deadline(HangGuardMs);
        while (context.games().size() < gamesBefore + 20 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QTextStream(stdout) << "ready" << Qt::endl;
        for (;;)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        return 2;
    }
    // The end of the turn: what the event loop does next, and nothing that waits.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (kind != u"undoing")
        QTextStream(stdout) << "ready" << Qt::endl;
    for (;;)
        ::pause();
}
