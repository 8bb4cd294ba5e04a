#pragma once

#include "mainwindow/content_view_state.h"
#include "services/lookup_test_support.h"
#include "support/hang_guard.h"
#include "transfer/library_import.h"
#include "transfer_test_support.h"

#include <QTest>

#include <chrono>
#include <vector>

// A library with its window state and imports, Documents in the scene's own folder, and
// a pause that returns at once and is only recorded.
struct ImportScene
{
    explicit ImportScene(const ServiceEnvironment& environment)
        : importer(*context, state, environment, documents())
    {
        importer.setPause([this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            pauses.push_back(duration);
            co_return;
        });
        QObject::connect(&importer, &LibraryImport::importProblem, [this](const QString& text) { problems << text; });
        QObject::connect(&importer, &LibraryImport::lookupsFailed, [this](const QString& text) { lookupsFailed << text; });
        QObject::connect(&importer, &LibraryImport::runStopped, [this](const QString& text) { runsStopped << text; });
        QObject::connect(&importer, &LibraryImport::untitledTable,
                         [this](const QString& question, const QList<CSVGameItem>& lines) {
                             questions << question;
                             offeredLines << lines;
                         });
    }

    QString documents() const { return dir.filePath(QStringLiteral("Documents")); }
    QString inDocuments(const QString& name) const { return fileURL(documents() + u'/' + name); }

    // Picks the item as the file dialog would, and waits for every run it started.
    void importItem(const QString& path)
    {
        await(importer.importBackupOrCSV(path));
        waitForRuns();
    }
    void waitForRuns()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !state.isImporting(); }, HangGuardMs));
    }

    // The live game with the title; fails the test when there is none.
    Game* game(const QString& title) const
    {
        for (Game* game : context->games())
            if (game->title() == title)
                return game;
        ADD_FAILURE() << "no game " << title.toStdString();
        return nullptr;
    }
    QStringList titles() const
    {
        QStringList titles;
        for (const Game* game : context->games())
            titles << game->title();
        return titles;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context = openLibrary(dir);
    ContentViewState state{context.get()};
    LibraryImport importer;
    std::vector<std::chrono::milliseconds> pauses;
    QStringList problems;
    QStringList lookupsFailed;
    QStringList runsStopped;
    // The questions about tables without a column of titles, and the lines each offered.
    QStringList questions;
    QList<QList<CSVGameItem>> offeredLines;
};

// An import scene on the fake server, with no service credentials until a test gives
// the ones it needs.
class ImportTest : public LookupTest, public ImportScene
{
protected:
    ImportTest()
        : ImportScene(environment)
    {
        withoutIGDB();
    }
};
