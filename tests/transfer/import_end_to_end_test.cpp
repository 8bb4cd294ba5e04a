/*
 * These end-to-end tests run LibraryImport against real files and a fake Steam server, on the
 * ImportTest fixture. That fixture supplies the library context, view state, importer and
 * credentials, and it records the problems, questions, offered lines and pauses the importer
 * reports. Packages come from LibraryExport in a separate library, or are written by hand as a
 * folder holding board.csv and Media. Tests pick a file with importItem or call the importer's
 * methods, then check games, columns, Documents and requests. The cases cover a backup's round
 * trip, column restores, images held during the duplicate question, plain lists, semicolon tables,
 * tables without titles, and Steam imports and failures.
 */
#include "import_test_support.h"

#include "mainwindow/column_setup.h"
#include "store/app_paths.h"
#include "support/board_package.h"
#include "support/sample_library.h"
#include "transfer/library_export.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* OwnedGamesPath = "/IPlayerService/GetOwnedGames/v0001/";

class ImportEndToEndTest : public ImportTest
{
protected:
    // A text file to pick.
    QString pickedFile(const QString& name, const QByteArray& bytes) { return dir.write("picked/" + name, bytes); }

    // A local image URL as the imported game must hold it: the file of that name in Documents.
    QString expectedURL(const QString& text) const
    {
        // Remote URLs are kept as they are.
        if (!text.startsWith(QLatin1String("file://")))
            return text;
        // The "#custom" marker is removed before taking the file name and appended again
        // afterwards. For example, cover-1.png#custom in the source media folder becomes
        // cover-1.png in Documents plus #custom.
        QString plain = text;
        plain.remove(QStringLiteral("#custom"));
        return inDocuments(QUrl(plain).fileName()) + (text.endsWith(QLatin1String("#custom")) ? "#custom" : "");
    }
    QStringList expectedURLs(const QStringList& texts) const
    {
        // Applies expectedURL to each entry, keeping order.
        QStringList urls;
        for (const QString& text : texts)
            urls << expectedURL(text);
        return urls;
    }
};

TEST_F(ImportEndToEndTest, ExportedPackageImportsBackIntact)
{
    // A separate library in its own directory, so imported games must get new ids.
    TempDir sourceDir;
    const AppPaths sourcePaths(sourceDir.path());
    // Forty games, six of them with local cover files; the Documents check at the end expects
    // exactly six files.
    auto source = openSampleLibrary(sourceDir.filePath(QStringLiteral("default.store")),
                                    {.gameCount = 40, .mediaFolder = sourcePaths.mediaFolder(), .localCoverCount = 6});
    ASSERT_TRUE(source);
    Game* decorated = source->games()[10];
    const QString media = fileURL(sourcePaths.mediaFolder());
    // The decorated game mixes local and remote custom covers and a memory. It also has both cover
    // locks set, and the import must not carry those locks over.
    decorated->setVerticalCoverURL(media + "/cover-1.png#custom");
    decorated->setCustomCovers({media + "/cover-2.png#custom", QStringLiteral("https://images.example.com/x.jpg")});
    decorated->setCustomMemories({media + "/cover-3.png"});
    decorated->setIsCustomMainCoverLockedRaw(true);
    decorated->setIsCustomVerticalCoverLockedRaw(true);
    // Every text a backup carries comes back as it was: line breaks of each kind, quotes,
    // tabs and emoji, in the game's fields and its column's name, which begins with a
    // byte order mark.
    const QString text = QStringLiteral("\r\nLine one\nLine \"two\", \r\n\tthree\r🎮\u2028end\n");
    // The column name starts with a byte order mark, which must survive the round trip.
    decorated->column()->setName(QChar(0xFEFF) + QStringLiteral("Column ") + text);
    // The same awkward text goes into every one of these text fields.
    for (auto set : {&Game::setTitle, &Game::setPlatforms, &Game::setGenres, &Game::setPersonalNotes, &Game::setAboutGame,
                     &Game::setDeveloper, &Game::setPublisher, &Game::setAgeRating, &Game::setGameModes,
                     &Game::setFranchise})
        (decorated->*set)(text);
    // A remote cover URL that ends with the awkward text.
    decorated->setCustomCovers(decorated->customCovers() << QStringLiteral("https://images.example.com/") + text);
    source->games()[11]->setCoverURL(QString()); // an empty cover reads back as none: looked up
    // A game whose title the user cleared comes back whole, its own cover included.
    Game* untitled = source->games()[2];
    // An empty title; the lookup by title below finds this game by the empty string.
    untitled->setTitle(QString());
    untitled->setPersonalNotes(QStringLiteral("Notes of a game without a title"));
    untitled->setMyRating(85);
    untitled->setCustomMemories({media + "/cover-4.png#custom"});

    // prepare must succeed before saving, and saveAndWait blocks until the package is written.
    LibraryExport exporter(*source, sourcePaths);
    ASSERT_TRUE(exporter.prepare());
    const QString package = sourceDir.filePath(QStringLiteral("Out.brindlebackup"));
    ASSERT_TRUE(saveAndWait(exporter, package).saved);

    // Imports into the fixture's empty library, so no duplicate question arises.
    importItem(package);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(" ").toStdString();
    EXPECT_TRUE(pauses.empty()) << "the game without a cover was looked up, with no key to send";
    // With no key set, no request reaches the fake server.
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_EQ(context->games().size(), 40);

    using F = Game::Field;
    for (const Game* original : source->games()) {
        // Games are matched by title, which is why every title in the sample must be unique.
        const Game* imported = game(original->title());
        ASSERT_NE(imported, nullptr);
        const std::string title = original->title().toStdString();
        // The import gives each game a new id while all compared fields keep their values.
        EXPECT_NE(imported->id(), original->id()) << title;
        for (F field : {F::RawgID, F::Title, F::Order, F::PersonalNotes, F::AboutGame, F::Metascore, F::Platforms, F::Genres,
                        F::Developer, F::Publisher, F::AgeRating, F::GameModes, F::Franchise, F::MyRating, F::DateAdded,
                        F::ReleaseDate, F::TimeToBeat, F::PurchasePrice, F::SortIndex})
            EXPECT_EQ(imported->value(field), original->value(field)) << title << " " << int(field);
        // Local cover URLs now point at the copies in Documents, while remote ones are unchanged.
        EXPECT_EQ(imported->coverURL(), expectedURL(original->coverURL())) << title;
        EXPECT_EQ(imported->verticalCoverURL(),
                  original->verticalCoverURL() ? std::optional(expectedURL(*original->verticalCoverURL())) : std::nullopt)
            << title;
        EXPECT_EQ(imported->customCovers(), expectedURLs(original->customCovers())) << title;
        EXPECT_EQ(imported->customVerticalCovers(), expectedURLs(original->customVerticalCovers())) << title;
        EXPECT_EQ(imported->customMemories(), expectedURLs(original->customMemories())) << title;
        // The locks set on the decorated game are not restored.
        EXPECT_EQ(imported->isCustomMainCoverLockedRaw(), false) << title;
        EXPECT_EQ(imported->isCustomVerticalCoverLockedRaw(), false) << title;
        EXPECT_EQ(imported->column()->name(), original->column()->name()) << title;
    }
    EXPECT_EQ(context->columns().size(), source->columns().size()) << "each column once";
    for (const BoardColumn* column : source->columns()) {
        const QList<BoardColumn*>& columns = context->columns();
        // Columns are matched by name, and category and order must agree.
        const auto found =
            std::find_if(columns.begin(), columns.end(), [&](const BoardColumn* c) { return c->name() == column->name(); });
        ASSERT_NE(found, columns.end());
        EXPECT_EQ((*found)->category(), column->category());
        EXPECT_EQ((*found)->order(), column->order());
    }
    // The images arrived with their bytes; nothing else did.
    QStringList names = QDir(documents()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(names.size(), 6);
    for (const QString& name : names)
        EXPECT_EQ(readAll(documents() + u'/' + name), readAll(sourcePaths.mediaFolder() + u'/' + name)) << name.toStdString();

    // Pending changes are processed first so that any undo step the import registered would show
    // in undoText.
    context->processPendingChanges();
    EXPECT_TRUE(context->undoStack()->undoText().isEmpty()) << "imports name no undo step";
    EXPECT_FALSE(state.isImporting());
}

// A backup restored into a fresh home brings back the columns the table can't name
// (empty ones) with the look the user gave them, in their places, and gives the starter
// columns of the same names their packaged look.
TEST_F(ImportEndToEndTest, ABackupRestoresTheBoardsColumns)
{
    TempDir sourceDir;
    // Builds a backup package inside the separate directory.
    const QString package = writeBoardPackage(sourceDir);
    ensureDefaultColumns(*context); // Backlog, Playing, Completed
    importItem(package);

    EXPECT_TRUE(problems.isEmpty()) << problems.join(" ").toStdString();
    QList<BoardColumn*> columns = context->columns();
    // Sorted by order, so the expected names give the board's visual order.
    std::sort(columns.begin(), columns.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
    QStringList names;
    for (const BoardColumn* column : columns)
        names << column->name();
    // The package's columns are placed between the starter columns by their own orders, and no
    // starter column is doubled.
    EXPECT_EQ(names, (QStringList{"Wishlist", "Backlog", "On Hold", "Dropped", "Playing", "Completed"}));
    // Checks the look of an empty restored column: colour, collapsed state, sort option and
    // category.
    const BoardColumn* onHold = columns[2];
    EXPECT_EQ(onHold->colorHex(), "#FF9F0A");
    EXPECT_FALSE(onHold->isCollapsed());
    EXPECT_EQ(onHold->sortOption(), SortOption::Name);
    EXPECT_EQ(onHold->category(), ColumnCategory::Uncategorized);
    EXPECT_TRUE(columns[3]->isCollapsed());
    EXPECT_EQ(columns[3]->category(), ColumnCategory::Abandoned);
    EXPECT_EQ(columns[0]->colorHex(), "#BF5AF2");
    EXPECT_EQ(columns[0]->category(), ColumnCategory::Wishlist);
    EXPECT_EQ(columns[1]->colorHex(), "#112233") << "the starter column takes the packaged colour";
    EXPECT_EQ(game("Hades")->column(), columns[1]);

    // Restoring again adds nothing: every column and game is there.
    importItem(package);
    EXPECT_EQ(context->columns().size(), 6);
    EXPECT_EQ(context->games().size(), 4);
}

// A row names its column exactly, so a restore puts each game back into the column of
// its own name, never into an earlier one whose name holds it or differs only in letter
// case, a byte order mark or spaces; and every column of the package is there again.
// Restored into a fresh home (with its starter columns) and, with "Import All", into the
// very board that was backed up.
TEST_F(ImportEndToEndTest, ARestoreBringsEveryGameBackToTheColumnOfItsExactName)
{
    // A byte order mark, used to build names that differ only by it.
    const QString bom(QChar(0xFEFF));
    // Each board lists its columns in order. The names nest in one another, differ only in case,
    // spaces or byte order marks, or carry the table's separators and quotes.
    const QList<QStringList> boards = {
        {"Completed 2024", "Completed"},
        {"PC Backlog", "Backlog"},
        {"Replaying", "Playing"},
        {bom + "Shelf", "Shelf"},
        {"Shelf", "shelf"},
        {"backlog", "BACKLOG", "Backlog", "My Backlog"},
        {"Shelf", " Shelf", "Shelf ", " Shelf "},
        {bom + bom + "Shelf", bom + "Shelf", "Shelf", bom},
        {"Shelf, \"new\"; old", "Shelf"},
    };
    // stable_sort keeps the context's order among columns with equal order values.
    const auto boardNames = [](const ModelContext& context) {
        QList<BoardColumn*> columns = context.columns();
        std::stable_sort(columns.begin(), columns.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
        QStringList names;
        for (const BoardColumn* column : columns)
            names << column->name();
        return names;
    };
    for (const QStringList& board : boards) {
        const std::string name = board.join(u'|').toStdString();
        // Each game's notes name its column.
        ImportScene backedUp(environment);
        for (qsizetype i = 0; i < board.size(); ++i) {
            // Column i gets order i and one game. The game's notes hold the exact column name, so
            // the check after the import can compare them.
            Game* game = addGame(*backedUp.context, addColumn(*backedUp.context, board[i], i), QStringLiteral("Game %1").arg(i));
            game->setCoverURL(QStringLiteral("https://images.example/cover.jpg"));
            game->setPersonalNotes(board[i]);
        }
        backedUp.context->processPendingChanges();
        LibraryExport exporter(*backedUp.context, AppPaths(backedUp.dir.filePath(QStringLiteral("paths"))));
        ASSERT_TRUE(exporter.prepare());
        const QString package = backedUp.dir.filePath(QStringLiteral("Board.brindlebackup"));
        ASSERT_TRUE(saveAndWait(exporter, package).saved) << name;

        // A fresh library whose starter columns share names such as Backlog with some boards.
        ImportScene fresh(environment);
        ensureDefaultColumns(*fresh.context);
        fresh.importItem(package);
        EXPECT_EQ(fresh.context->games().size(), board.size()) << name;

        // One game renamed since, so the import asks, and "Import All" takes every row.
        backedUp.context->games().first()->setTitle(QStringLiteral("Renamed"));
        // Importing back into the backed-up board finds every title but one, so the duplicate
        // alert must be showing.
        await(backedUp.importer.importBackupOrCSV(package));
        ASSERT_TRUE(backedUp.state.isShowingDuplicateAlert()) << name;
        backedUp.importer.importAllPending();
        backedUp.waitForRuns();
        // Import All doubles the games and must put each copy into the existing column of the same
        // exact name.
        EXPECT_EQ(backedUp.context->games().size(), 2 * board.size()) << name;
        EXPECT_EQ(boardNames(*backedUp.context), board) << name << ": no column added";

        // Both restores must satisfy the same checks.
        for (const ImportScene* scene : {&fresh, &backedUp}) {
            EXPECT_TRUE(scene->problems.isEmpty()) << name;
            for (const Game* game : scene->context->games())
                EXPECT_EQ(game->column()->name().toStdString(), game->personalNotes().toStdString()) << name;
            // Every packaged name once, in the packaged order.
            const QStringList names = boardNames(*scene->context);
            // Each name's index must exceed the previous one, so the packaged order is kept.
            qsizetype previous = -1;
            for (const QString& column : board) {
                EXPECT_EQ(names.count(column), 1) << name << ": " << column.toStdString();
                EXPECT_GT(names.indexOf(column), previous) << name << ": " << column.toStdString();
                previous = names.indexOf(column);
            }
        }
    }
}

TEST_F(ImportEndToEndTest, PackageImagesStayGuardedUntilTheQuestionIsAnswered)
{
    // The package is a folder written in place: a board.csv and a Media folder.
    const QString package = dir.filePath(QStringLiteral("picked/Two.brindlebackup"));
    // The cover URLs point at paths outside the package; the test expects the Media file of the
    // same name to land in Documents.
    dir.write("picked/Two.brindlebackup/board.csv", "\"Title\",\"Platform\",\"Cover URL\"\n"
                                                    "\"Halo\",\"Xbox\",\"file:///x/halo.png\"\n"
                                                    "\"Portal\",\"PC\",\"file:///x/portal.png\"\n");
    dir.write("picked/Two.brindlebackup/Media/halo.png", "HALO");
    dir.write("picked/Two.brindlebackup/Media/portal.png", "PORTAL");
    // An existing Halo makes the import ask about duplicates.
    addGame(*context, addColumn(*context, QStringLiteral("Backlog")), QStringLiteral("Halo"));
    // The documents sweep skips while an import runs: it must run before any image lands.
    QStringList documentsWhenSet;
    // Records what Documents holds at the moment the importing flag turns on.
    QObject::connect(&state, &ContentViewState::isImportingChanged, [&](bool importing) {
        if (importing)
            documentsWhenSet = QDir(documents()).entryList(QDir::Files);
    });

    // The await returns while the duplicate question is still open.
    await(importer.importBackupOrCSV(package));
    // The flag turned on before any image reached Documents.
    EXPECT_TRUE(documentsWhenSet.isEmpty());
    ASSERT_TRUE(state.isShowingDuplicateAlert());
    // The new game's image is already in Documents while the question is open.
    EXPECT_TRUE(QFileInfo::exists(documents() + "/portal.png"));
    EXPECT_TRUE(state.isImporting()) << "the images wait for the answer";

    // Cancelling clears the importing flag and creates no game from the package.
    importer.cancelPendingImport();
    EXPECT_FALSE(state.isImporting());
    EXPECT_EQ(titles(), QStringList{"Halo"});
}

TEST_F(ImportEndToEndTest, TitleListLandsInTheWishlist)
{
    // CRLF endings, a blank line and surrounding spaces: the blank line is dropped and titles are
    // trimmed.
    importItem(pickedFile("list.txt", "Halo\r\n\r\n  Celeste  \nHades\n"));
    EXPECT_EQ(titles(), (QStringList{"Halo", "Celeste", "Hades"}));
    BoardColumn* wishlist = game("Halo")->column();
    EXPECT_EQ(wishlist->name(), QStringLiteral("Wishlist"));
    EXPECT_EQ(wishlist->colorHex(), QStringLiteral("#BF5AF2"));
    EXPECT_EQ(wishlist->category(), ColumnCategory::Wishlist);
    // A plain list's games get platform Custom and an order taken from their position, so the
    // third line gets 2.
    EXPECT_EQ(game("Hades")->platforms(), QStringLiteral("Custom"));
    EXPECT_EQ(game("Hades")->order(), 2);
    EXPECT_TRUE(server.requests().isEmpty()) << "no credentials, no requests";
    EXPECT_TRUE(pauses.empty()) << "and no pauses";
}

// The reader of a picked item never hands on the lines of a table whose header names no
// column of titles as games: it names the reason, and offers the lines as titles, which
// the window imports only when the user says so. The texts are those the README shows.
TEST_F(ImportEndToEndTest, APickedTableWithoutAColumnOfTitlesOffersItsLinesInstead)
{
    struct Case
    {
        const char* text;
        QStringList games;
        QStringList offered; // none: no question
    };
    // The first four cases have no column named Title, Name or Game, so every line is offered, the
    // header included; "Game Title" does not count. A quoted Title header, a Name column, and the
    // last two texts, where some line has no comma, give games instead.
    const Case cases[] = {
        {"Titel;Plattform\nPortal 2;PC\nHalf-Life;PC\n", {}, {"Titel;Plattform", "Portal 2;PC", "Half-Life;PC"}},
        {"App ID,Genre\r\n620,Puzzle\r\n400,Puzzle\r\n", {}, {"App ID,Genre", "620,Puzzle", "400,Puzzle"}},
        {"Half-Life, Episode One\nPortal, Still Alive\n", {}, {"Half-Life, Episode One", "Portal, Still Alive"}},
        {"Game Title,Platform\nDoom,PC\n", {}, {"Game Title,Platform", "Doom,PC"}},
        {"\"Title\"\n\"Deep Game\"\n", {"Deep Game"}, {}},
        {"Title\nHalf-Life, Episode One\n", {"Half-Life, Episode One"}, {}},
        {"App ID,Name,Tags; Genres\r\n620,Portal 2,Puzzle; Co-op\r\n", {"Portal 2"}, {}},
        {"Yes, Your Grace\nCeleste\n", {"Yes, Your Grace", "Celeste"}, {}},
        {"Name, Rank and Serial\r\nCeleste\r\nHalf-Life, Episode One\r\n",
         {"Name, Rank and Serial", "Celeste", "Half-Life, Episode One"}, {}},
    };
    const auto titlesOf = [](const QList<CSVGameItem>& rows) {
        QStringList titles;
        for (const CSVGameItem& row : rows)
            titles << row.title;
        return titles;
    };
    for (const Case& c : cases) {
        // Reads the file directly, without the importer, to see its rows, offered lines and
        // problem.
        const ImportSource source = readImportSource(pickedFile("picked.csv", c.text), documents());
        EXPECT_EQ(titlesOf(source.rows), c.games) << c.text;
        EXPECT_EQ(titlesOf(source.lines), c.offered) << c.text;
        // A NoTitleColumn problem is expected exactly when lines are offered.
        EXPECT_EQ(source.problem, c.offered.isEmpty() ? std::nullopt : std::optional(ImportProblem::NoTitleColumn)) << c.text;
    }

    // The import asks, brings nothing by itself, and the lines it offers import as titles.
    importItem(pickedFile("steam.csv", "Titel;Plattform\nPortal 2;PC\nHalf-Life;PC\n"));
    EXPECT_EQ(questions, QStringList{"No column is named Title, Name or Game. Import each line as a title?"});
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_TRUE(titles().isEmpty());
    ASSERT_EQ(offeredLines.size(), 1);
    // Feeding the offered lines back stands for the user's Import Lines answer.
    importer.handleImportItems(offeredLines.first());
    waitForRuns();
    EXPECT_EQ(titles(), (QStringList{"Titel;Plattform", "Portal 2;PC", "Half-Life;PC"}));
    // Imported lines land in the Wishlist, like a plain list.
    EXPECT_EQ(game(QStringLiteral("Portal 2;PC"))->column()->name(), QStringLiteral("Wishlist"));
}

TEST_F(ImportEndToEndTest, SemicolonTableWithTicks)
{
    // An existing column named Now Playing at order 0.
    addColumn(*context, QStringLiteral("Now Playing"), 0);
    // Semicolon separators, a quoted title holding a semicolon, and ticks written as x and YES.
    importItem(pickedFile("games.csv", "Title;Platform;Genres;Playing;Completed\n"
                                       "Hades;PC;;x;\n"
                                       "\"Celeste; Farewell\";Switch;Platformer;;YES\n"
                                       "Tetris;Game Boy;Puzzle;;\n"));
    // A ticked Playing cell puts Hades into the existing Now Playing column.
    EXPECT_EQ(game("Hades")->column()->name(), QStringLiteral("Now Playing"));
    EXPECT_EQ(game("Hades")->genres(), QString()) << "an empty genres cell is a value";
    EXPECT_EQ(game("Celeste; Farewell")->column()->name(), QStringLiteral("Completed"));
    EXPECT_EQ(game("Celeste; Farewell")->column()->category(), ColumnCategory::Finished);
    EXPECT_EQ(game("Celeste; Farewell")->platforms(), QStringLiteral("Switch"));
    // A row with no tick lands in the Wishlist.
    EXPECT_EQ(game("Tetris")->column()->name(), QStringLiteral("Wishlist"));
}

TEST_F(ImportEndToEndTest, SteamLibraryLandsInTheBacklogOnPC)
{
    // A key is set, so the request is sent.
    credentials.set(CredentialStore::SteamAPIKey, "steam-key");
    // game_count says four while five entries follow. Entries with no name or an empty name are
    // dropped, and " Portal " keeps its spaces.
    server.route(OwnedGamesPath, FakeResponse::json(R"({"response": {"game_count": 4, "games": [
        {"appid": 620, "name": "Portal 2", "playtime_forever": 1200}, {"appid": 1},
        {"appid": 2, "name": ""}, {"appid": 400, "name": " Portal "}, {"appid": 70, "name": "Half-Life"}]}})"));

    // The leading space in the ID is deliberate.
    await(importer.importFromSteam(QStringLiteral(" 76561197960287930")));
    waitForRuns();

    EXPECT_EQ(server.requests(OwnedGamesPath).value(0).query.queryItemValue("steamid"), " 76561197960287930")
        << "the id goes on exactly as typed";
    EXPECT_EQ(titles(), (QStringList{"Portal 2", " Portal ", "Half-Life"}));
    for (const Game* game : context->games()) {
        EXPECT_EQ(game->platforms(), QStringLiteral("PC"));
        // Steam games carry no RAWG id.
        EXPECT_FALSE(game->rawgID());
        EXPECT_EQ(game->column()->name(), QStringLiteral("Backlog"));
    }
    BoardColumn* backlog = game("Half-Life")->column();
    // The Backlog column is created with its own colour and category.
    EXPECT_EQ(backlog->colorHex(), QStringLiteral("#FF453A"));
    EXPECT_EQ(backlog->category(), ColumnCategory::Backlog);
    EXPECT_TRUE(problems.isEmpty());

    // The same library again: every game is on the board, so nothing happens.
    await(importer.importFromSteam(QStringLiteral("76561197960287930")));
    EXPECT_EQ(context->games().size(), 3);
    EXPECT_FALSE(state.isShowingDuplicateAlert());

    // One new game beside known ones raises the question.
    server.route(OwnedGamesPath, FakeResponse::json(R"({"response": {"games": [
        {"appid": 70, "name": "half-life"}, {"appid": 220, "name": "Half-Life 2"}]}})"));
    await(importer.importFromSteam(QStringLiteral("76561197960287930")));
    EXPECT_TRUE(state.isShowingDuplicateAlert());
    // Both rows wait, the duplicate included.
    EXPECT_EQ(state.pendingImportItems().size(), 2);
}

TEST_F(ImportEndToEndTest, SteamWithoutKeyOrGamesSaysSoAndSendsNothingWithoutKey)
{
    // No key is set, so the import reports one problem and sends nothing.
    await(importer.importFromSteam(QStringLiteral("76561197960287930")));
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0], QStringLiteral("The games of the Steam account “76561197960287930” could not be fetched. No "
                                          "Steam key is set. Enter a Steam Web API key under API Keys in the toolbar."));

    credentials.set(CredentialStore::SteamAPIKey, "steam-key");
    // A list whose only entry has no name counts as no games.
    server.route(OwnedGamesPath, FakeResponse::json(R"({"response": {"games": [{"appid": 1}]}})"));
    await(importer.importFromSteam(QStringLiteral("7656")));
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[1], QStringLiteral("The Steam account “7656” lists no games."));

    // With a key, an answer without a list points at the id and the profile's privacy.
    server.route(OwnedGamesPath, FakeResponse::json(R"({"response": {}})"));
    await(importer.importFromSteam(QStringLiteral("7656")));
    ASSERT_EQ(problems.size(), 3);
    EXPECT_EQ(problems[2], importProblemText(ImportProblem::SteamNotShown, QStringLiteral("7656")));
    // None of these attempts created a game or left the importing flag on.
    EXPECT_TRUE(context->games().isEmpty());
    EXPECT_FALSE(state.isImporting());
}

// A failed Steam request says what failed, rather than blaming the id and the key.
TEST_F(ImportEndToEndTest, AFailedSteamRequestSaysWhatFailed)
{
    credentials.set(CredentialStore::SteamAPIKey, "steam-key");
    // The expected texts share a common prefix naming the ID.
    const QString notFetched = QStringLiteral("The games of the Steam account “7656” could not be fetched. ");
    const QString keyRefused = notFetched + "Steam refused your Steam key. Check it under API Keys in the toolbar.";
    const QString notShown = notFetched + "Steam shows no games for this ID: the profile may be private, or no account "
                                          "has this ID. Check the Steam ID, and that the profile's game details are public.";
    const struct
    {
        const char* name;
        std::optional<FakeResponse> answer; // none: no network
        QString text;
    } cases[] = {
        {"a refused key (401)", FakeResponse::text("<html>Unauthorized</html>", 401), keyRefused},
        {"a refused key (403)", FakeResponse::text("<html>Forbidden</html>", 403), keyRefused},
        {"a private profile", FakeResponse::json(R"({"response": {}})"), notShown},
        {"an id Steam can't read", FakeResponse::text("<html>Bad Request</html>", 400), notShown},
        {"an answer that can't be read", FakeResponse::text("<html>Service Unavailable</html>", 503),
         notFetched + "Steam's answer could not be read. Try again later."},
        {"too many requests", FakeResponse::text("<html>Too Many Requests</html>", 429),
         notFetched + "Steam is limiting requests. Wait a minute, then try again."},
        {"no network", std::nullopt, notFetched + "Steam could not be reached. Check your network connection."},
    };
    for (const auto& failure : cases) {
        // Routes the case's response, or cuts the network for the last case.
        if (failure.answer)
            server.route(OwnedGamesPath, *failure.answer);
        else
            goOffline();
        // A new importer for each case collects only that case's problems in told.
        LibraryImport steamImport(*context, state, environment, documents());
        QStringList told;
        QObject::connect(&steamImport, &LibraryImport::importProblem, [&](const QString& text) { told << text; });
        await(steamImport.importFromSteam(QStringLiteral("7656")));
        EXPECT_EQ(told, QStringList{failure.text}) << failure.name;
    }
    // No failure created any game.
    EXPECT_TRUE(context->games().isEmpty());
}

} // namespace
