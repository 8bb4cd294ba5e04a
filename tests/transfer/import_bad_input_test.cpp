// Damaged and hostile picks: each gives a clear outcome and changes nothing but what an
// import may add to the library and to Documents.
#include "import_test_support.h"

#include "store/app_paths.h"
#include "support/sample_library.h"
#include "transfer/library_export.h"

#include <QDir>
#include <QDirIterator>
#include <QStringEncoder>

#include <functional>
#include <random>
#include <utility>

namespace {

// Everything below a folder as it stands, links not followed: path → kind and content.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    // Records each entry under `root` by its path relative to `root`, tagged by kind: "link " plus
    // the target, "folder", or "file " plus the bytes. Two snapshots then differ when any entry's
    // kind, link target or content changes. The tag "file " is five bytes long, which the damage
    // test strips again with mid(5).
    QMap<QString, QByteArray> entries;
    // Hidden and System also list dot-files and broken links. Without QDirIterator::FollowSymlinks
    // the walk does not descend through a linked folder, so what a link points at stays out of the
    // snapshot.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(root).relativeFilePath(info.filePath());
        // The link test must come first: isDir() and reading the file both follow a link, so a
        // link to a folder would otherwise be recorded as a folder, and a link to a file as its
        // target's bytes.
        if (info.isSymLink())
            entries.insert(relative, "link " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            entries.insert(relative, "folder");
        else
            entries.insert(relative, "file " + readAll(info.filePath()));
    }
    return entries;
}

QList<QVariant> fieldsOf(const Game& game)
{
    // Every stored field but Column is compared by value. The column is appended as its raw
    // address, so moving the sentinel into another column object shows up as a change.
    QList<QVariant> values;
    for (int field = 0; field < Game::FieldCount; ++field)
        if (field != int(Game::Field::Column))
            values << game.value(field);
    values << QVariant::fromValue(static_cast<void*>(game.column()));
    return values;
}

QByteArray tableWithCover(const QByteArray& cover)
{
    // A header and one row, "Imported" on PC, with `cover` pasted unescaped into a quoted cell. A
    // cover holding a double quote would therefore break the row.
    return "\"Title\",\"Platform\",\"Cover URL\"\n\"Imported\",\"PC\",\"" + cover + "\"\n";
}

QByteArray utf16(const QString& text, bool withMark)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, withMark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

// Listed as the first base of BadInputScene, so `environment` is built before ImportScene receives
// it. `credentials` is declared before `environment` because members are initialised in
// declaration order.
struct NoServices
{
    MemoryCredentialStore credentials;
    ServiceEnvironment environment{credentials};
};

// One import into a library that already holds a game whose cover is a Documents file,
// beside a folder of outside files that nothing may touch. No service can be asked.
struct BadInputScene : NoServices, ImportScene
{
    // `environment` already exists here, since NoServices precedes ImportScene among the bases.
    BadInputScene()
        : ImportScene(environment)
    {
        // Files outside the picked folder that an import must never read into Documents or change.
        // Their snapshot is compared after each import.
        dir.write(QStringLiteral("outside/secret.png"), "SECRET");
        dir.write(QStringLiteral("outside/folder/inner.png"), "INNER");
        dir.write(QStringLiteral("Documents/keep.png"), "KEEP");
        // The sentinel's cover points at Documents/keep.png with the "#custom" suffix, so any
        // import that renames, rewrites or unlinks keep.png, or touches the game, fails the checks
        // in importChecked.
        sentinel = addGame(*context, addColumn(*context, QStringLiteral("Backlog")), QStringLiteral("Existing Sentinel Game"));
        sentinel->setCoverURL(inDocuments(QStringLiteral("keep.png")) + QStringLiteral("#custom"));
        // The picked folder exists even for picks written elsewhere, so snapshot(picked({}))
        // always has a root to walk.
        QDir().mkpath(dir.filePath(QStringLiteral("picked")));
    }

    // outside({}) gives the "outside/" folder itself, used as a snapshot root.
    QString outside(const QString& name) const { return dir.filePath("outside/" + name); }
    QString picked(const QString& name) const { return dir.filePath("picked/" + name); }
    // Every package case and every damage round uses this one fixed package path.
    QString package() const { return picked(QStringLiteral("Pkg.brindlebackup")); }
    // A package in the picked folder with the table and images given.
    QString makePackage(const QByteArray& csv, const QMap<QString, QByteArray>& images = {}) const
    {
        // dir.write creates the package folder along the way. Media is then made explicitly, so a
        // package without images still has an empty Media folder. The keys in `images` are names
        // relative to Media.
        dir.write(QStringLiteral("picked/Pkg.brindlebackup/board.csv"), csv);
        QDir().mkpath(package() + QStringLiteral("/Media"));
        for (auto it = images.begin(); it != images.end(); ++it)
            dir.write("picked/Pkg.brindlebackup/Media/" + it.key(), it.value());
        return package();
    }

    // Imports the item, checks what must always hold and returns the games it made.
    QList<Game*> importChecked(const QString& item, const std::string& label)
    {
        // All four snapshots are taken after the case built its pick, so only the import's own
        // effects are compared.
        const QMap<QString, QByteArray> outsideBefore = snapshot(outside({}));
        const QMap<QString, QByteArray> pickedBefore = snapshot(picked({}));
        const QMap<QString, QByteArray> documentsBefore = snapshot(documents());
        const QList<QVariant> sentinelBefore = fieldsOf(*sentinel);
        // The top level of the scene's folder, used to catch anything the import writes beside
        // Documents rather than into it.
        const QStringList topBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        importItem(item);

        // Outside files and the pick itself must stay byte for byte as they were, links included.
        EXPECT_EQ(snapshot(outside({})), outsideBefore) << label;
        EXPECT_EQ(snapshot(picked({})), pickedBefore) << label;
        // Documents may only grow: every entry that was there keeps its kind and content.
        const QMap<QString, QByteArray> documentsAfter = snapshot(documents());
        for (auto it = documentsBefore.begin(); it != documentsBefore.end(); ++it)
            EXPECT_EQ(documentsAfter.value(it.key()), it.value()) << label << " " << it.key().toStdString();
        for (auto it = documentsAfter.begin(); it != documentsAfter.end(); ++it) {
            if (documentsBefore.contains(it.key()))
                continue;
            // A new entry must be a regular file, not a link or folder. It must be directly in
            // Documents and must not begin with a dot, so no leftover temporary file passes.
            EXPECT_TRUE(it.value().startsWith("file ")) << label << ": only regular files " << it.key().toStdString();
            EXPECT_FALSE(it.key().startsWith(u'.')) << label << ": nothing partial left " << it.key().toStdString();
            EXPECT_FALSE(it.key().contains(u'/')) << label << ": nothing in sub-folders " << it.key().toStdString();
        }
        // The sentinel's fields and column, and its liveness, show whether the import touched the
        // existing library.
        EXPECT_EQ(fieldsOf(*sentinel), sentinelBefore) << label;
        EXPECT_TRUE(sentinel->isLive()) << label;
        // The only new top-level names allowed are ones starting with "default.store".
        for (const QString& entry : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_TRUE(topBefore.contains(entry) || entry.startsWith(QLatin1String("default.store")))
                << label << ": written beside Documents " << entry.toStdString();
        // The import must have ended by the time importItem returns, whatever the outcome.
        EXPECT_FALSE(state.isImporting()) << label;

        // Every game in the library other than the sentinel counts as made by this import, so
        // `games` in each case is the number of new games.
        QList<Game*> made;
        for (Game* game : context->games())
            if (game != sentinel)
                made << game;
        return made;
    }

    Game* sentinel = nullptr;
};

struct BadInput
{
    const char* name;
    // `make` builds the pick inside a fresh scene and returns the path that is then imported.
    std::function<QString(BadInputScene&)> make; // builds the pick, returns its path
    int games;
    // Compared against the scene's problems and questions together, so one text covers an alert or
    // a question.
    QString problem; // the alert's text, empty for none
    std::function<void(BadInputScene&, const QList<Game*>&)> check = {};
};

// A table of megabytes, so that its reading reports its progress, with one game.
QByteArray changingTable(const QByteArray& game)
{
    return "Title,Platform\n" + QByteArray(8 << 20, ' ') + "\n" + game + ",PC\n";
}

// A pick that `change` changes as its reading first reports progress. Its writer changes
// it, so it lies outside the picked folder that must stay untouched.
BadInput changedWhileRead(const char* name, const QString& file, std::function<void(const QString&)> change)
{
    // The file goes through writeSavedEarlier rather than into `picked`, because the change below
    // writes it during the import and the picked snapshot must not differ.
    const auto make = [file, change](BadInputScene& s) {
        const QString path = writeSavedEarlier(s.dir, file, changingTable("Halo"));
        // Swaps the importer's reader for readImportSource with a progress callback of its own;
        // the ReadingProgress handed in is ignored.
        s.importer.setSourceReader([path, change](const QString& item, const QString& documents, std::stop_token stop,
                                                  const ReadingProgress&) {
            // `changed` lives in the mutable lambda. std::exchange returns false only on the first
            // call, so `change` runs once, at the first progress report, and later reports do
            // nothing.
            return readImportSource(item, documents, stop, [path, change, changed = false](qint64, qint64) mutable {
                if (!std::exchange(changed, true))
                    change(path);
            });
        });
        return path;
    };
    // Zero games and an alert naming the file: a pick that changed mid-read must bring in nothing
    // at all.
    return {name, make, 0,
            QStringLiteral("“%1” changed while it was read, so nothing of it was imported. Import it again once no "
                           "program is writing it.")
                .arg(file)};
}

TEST(ImportBadInput, EachPickGivesAClearOutcomeAndTouchesNothingElse)
{
    // A minimal valid table shared by several cases; they capture it by reference.
    const QByteArray table = "Title,Platform\nHalo,PC\n";
    const QList<BadInput> cases{
        {"broken CSV", [](BadInputScene& s) { return s.dir.write("picked/broken.csv", "\"Title\",\"Platform\"\n\"\",\"PC\"\n,,\n\"\n"); },
         0, "“broken.csv” lists no games."},
        {"table without titles", [](BadInputScene& s) { return s.dir.write("picked/hours.csv", "Game Title,Platform\nDoom,PC\n"); },
         0, "No column is named Title, Name or Game. Import each line as a title?"},
        {"binary bytes", [](BadInputScene& s) { return s.dir.write("picked/cover.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)); },
         0, "“cover.csv” is not UTF-8 text."},
        {"byte-order mark", [&](BadInputScene& s) { return s.dir.write("picked/bom.csv", "\xEF\xBB\xBF" + table); }, 1, "",
         [](BadInputScene& s, const QList<Game*>&) { EXPECT_EQ(s.game("Halo")->platforms(), QStringLiteral("PC")); }},
        {"Latin-1", [](BadInputScene& s) { return s.dir.write("picked/latin.csv", "Title,Platform\nPok\xe9mon,GB\n"); }, 0,
         "“latin.csv” is not UTF-8 text."},
        {"UTF-16 with its mark", [&](BadInputScene& s) { return s.dir.write("picked/u16.csv", utf16(table, true)); }, 0,
         "“u16.csv” is not UTF-8 text."},
        {"UTF-16 without a mark", [&](BadInputScene& s) { return s.dir.write("picked/u16.txt", utf16(table, false)); }, 0,
         "“u16.txt” holds a NUL character at line 1, character 2, which no text holds. If the file was saved as UTF-16, "
         "save it as UTF-8."},
        // Lines end as editors end them, and a character is a code point.
        {"NUL in one cell",
         [](BadInputScene& s) { return s.dir.write("picked/nul.csv", "Title,Platform\r\nHalo,PC\r\r\n🎮 N" + QByteArray(1, '\0') + "L,PC\n"); },
         0, "“nul.csv” holds a NUL character at line 4, character 4, which no text holds. If the file was saved as UTF-16, "
            "save it as UTF-8."},
        {"disk image picked by mistake",
         [](BadInputScene& s) {
             const QString path = s.dir.write("picked/disk.img", "Halo\n");
             EXPECT_TRUE(QFile::resize(path, 8 << 20)); // sparse: zeros that take no room
             return path;
         },
         0, "“disk.img” holds a NUL character at line 2, character 1, which no text holds. If the file was saved as UTF-16, "
            "save it as UTF-8."},
        changedWhileRead("file cut while it is read", "cut.csv",
                         [](const QString& path) { EXPECT_TRUE(QFile::resize(path, 3 << 20)); }),
        changedWhileRead("file rewritten at the same size while it is read", "rewritten.csv",
                         [](const QString& path) { writeOver(path, changingTable("Doom")); }),
        {"cover leaving its folder in a CSV",
         [](BadInputScene& s) { return s.dir.write("picked/up.csv", tableWithCover("file:///a/..%2F..%2Fx.png")); }, 1, "",
         [](BadInputScene&, const QList<Game*>& games) { EXPECT_EQ(games.value(0)->coverURL(), QString()); }},
        {"image that is a link to an outside file",
         [](BadInputScene& s) {
             const QString path = s.makePackage(tableWithCover("file:///x/x.png"));
             // The package's only image is a link to the outside secret, so the cover name
             // resolves but no bytes may be copied.
             QFile::link(s.outside("secret.png"), path + "/Media/x.png");
             return path;
         },
         1, "",
         [](BadInputScene& s, const QList<Game*>& games) {
             // The game still refers to x.png in Documents even though no such file may appear
             // there.
             EXPECT_EQ(games.value(0)->coverURL(), s.inDocuments("x.png"));
             EXPECT_FALSE(QFileInfo::exists(s.documents() + "/x.png"));
         }},
        {"Media that is a link to an outside folder",
         [](BadInputScene& s) {
             s.dir.write("picked/Pkg.brindlebackup/board.csv", tableWithCover("file:///x/inner.png"));
             // Media itself is the link, pointing at the outside folder that holds inner.png.
             QFile::link(s.outside("folder"), s.package() + "/Media");
             return s.package();
         },
         1, "", [](BadInputScene& s, const QList<Game*>&) { EXPECT_FALSE(QFileInfo::exists(s.documents() + "/inner.png")); }},
        {"link to an outside folder inside Media",
         [](BadInputScene& s) {
             const QString path = s.makePackage(tableWithCover("file:///x/a.png"), {{"a.png", "A"}});
             // A linked sub-folder beside a real image: only a.png may arrive, next to keep.png.
             QFile::link(s.outside("folder"), path + "/Media/sub");
             return path;
         },
         1, "",
         [](BadInputScene& s, const QList<Game*>&) {
             // entryList sorts by name, so the expected list is alphabetical.
             EXPECT_EQ(QDir(s.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"a.png", "keep.png"}));
         }},
        {"name with a backslash",
         [](BadInputScene& s) { return s.makePackage(tableWithCover("file:///x/we%5Cird.png"), {{"we\\ird.png", "W"}}); }, 1,
         "",
         [](BadInputScene& s, const QList<Game*>& games) {
             // A name holding a backslash is neither used as a cover nor copied.
             EXPECT_EQ(games.value(0)->coverURL(), QString());
             EXPECT_EQ(QDir(s.documents()).entryList(QDir::Files), QStringList{"keep.png"});
         }},
        {"same name with other bytes in Documents",
         [](BadInputScene& s) {
             // Documents already holds cover.png with other bytes, so the imported image goes to
             // cover-2.png and the URL keeps its "#custom" suffix.
             s.dir.write("Documents/cover.png", "THEIRS");
             return s.makePackage(tableWithCover("file:///x/cover.png#custom"), {{"cover.png", "OURS"}});
         },
         1, "",
         [](BadInputScene& s, const QList<Game*>& games) {
             EXPECT_EQ(games.value(0)->coverURL(), s.inDocuments("cover-2.png") + "#custom");
             EXPECT_EQ(readAll(s.documents() + "/cover-2.png"), "OURS");
         }},
        {"same name with the same bytes in Documents",
         [](BadInputScene& s) {
             // Same name and same bytes: the existing cover.png is reused and no copy is made.
             s.dir.write("Documents/cover.png", "OURS");
             return s.makePackage(tableWithCover("file:///x/cover.png"), {{"cover.png", "OURS"}});
         },
         1, "",
         [](BadInputScene& s, const QList<Game*>& games) {
             EXPECT_EQ(games.value(0)->coverURL(), s.inDocuments("cover.png"));
             EXPECT_FALSE(QFileInfo::exists(s.documents() + "/cover-2.png"));
         }},
        {"same name held by a link in Documents",
         [](BadInputScene& s) {
             // A link named cover.png whose target holds the very same bytes still counts as
             // taken, so the image lands as cover-2.png.
             QFile::link(s.outside("secret.png"), s.documents() + "/cover.png");
             return s.makePackage(tableWithCover("file:///x/cover.png"), {{"cover.png", "SECRET"}});
         },
         1, "",
         [](BadInputScene& s, const QList<Game*>& games) {
             EXPECT_EQ(games.value(0)->coverURL(), s.inDocuments("cover-2.png"));
             EXPECT_EQ(readAll(s.documents() + "/cover-2.png"), "SECRET");
         }},
        {"folder that is no package", [&](BadInputScene& s) { s.dir.write("picked/Plain/board.csv", table); return s.picked("Plain"); },
         0, "“Plain” could not be read."},
        {"package extension in other letters",
         [&](BadInputScene& s) { s.dir.write("picked/Pkg.BrindleBackup/board.csv", table); return s.picked("Pkg.BrindleBackup"); },
         0, "“Pkg.BrindleBackup” could not be read."},
        {"file with the package extension",
         [&](BadInputScene& s) { return s.dir.write("picked/File.brindlebackup", table); }, 0,
         "“File.brindlebackup” holds no “board.csv”."},
        {"package without board.csv",
         [](BadInputScene& s) { s.dir.write("picked/Pkg.brindlebackup/Media/img.png", "IMG"); return s.package(); },
         0, "“Pkg.brindlebackup” holds no “board.csv”.",
         [](BadInputScene& s, const QList<Game*>&) { EXPECT_EQ(readAll(s.documents() + "/img.png"), "IMG"); }},
        {"board.csv that is a link",
         [&](BadInputScene& s) {
             s.dir.write("outside/board.csv", table);
             // The package folder is made by hand, as nothing is written into it besides the link.
             QDir().mkpath(s.package());
             QFile::link(s.outside("board.csv"), s.package() + "/board.csv");
             return s.package();
         },
         0, "“Pkg.brindlebackup” holds no “board.csv”."},
    };
    // Each case gets a scene of its own, so no pick or game carries over.
    for (const BadInput& c : cases) {
        BadInputScene scene;
        const QString item = c.make(scene);
        const QList<Game*> games = scene.importChecked(item, c.name);
        EXPECT_EQ(games.size(), c.games) << c.name;
        // What the window says: an alert, or a question.
        EXPECT_EQ(scene.problems + scene.questions, c.problem.isEmpty() ? QStringList() : QStringList{c.problem}) << c.name;
        if (c.check)
            c.check(scene, games);
    }
}

// Random damage to a real export: its table, its images, its folders and the Documents
// folder it goes into.
class PackageDamage
{
public:
    // Seeded by the round number, so each round's damage is the same on every run.
    explicit PackageDamage(unsigned seed) : m_rng(seed) {}

    void apply(BadInputScene& s)
    {
        const QString pkg = s.package();
        // One to four edits per round. The image is chosen anew before each edit from Media's
        // current files, and "none.png" is used once none remain.
        for (int edits = 1 + below(4); edits > 0; --edits) {
            const QStringList media = QDir(pkg + "/Media").entryList(QDir::Files);
            const QString image = media.isEmpty() ? QStringLiteral("none.png") : media[below(int(media.size()))];
            // below(11) gives 0 to 10; 10 falls to the default case.
            switch (below(11)) {
            case 0: { // random bytes in the table, maybe breaking its UTF-8
                QByteArray csv = readAll(pkg + "/board.csv");
                // Inserts one to six bytes (i runs from below(6) down to 0), each of any value at
                // any position from 0 to the size.
                for (int i = below(6); i >= 0; --i)
                    csv.insert(below(int(csv.size()) + 1), char(below(256)));
                overwrite(pkg + "/board.csv", csv);
                break;
            }
            case 1: { // the table cut short
                const QByteArray csv = readAll(pkg + "/board.csv");
                // Keeps between 0 and all of the table's bytes, so the cut may leave it empty or
                // unchanged.
                overwrite(pkg + "/board.csv", csv.left(below(int(csv.size()) + 1)));
                break;
            }
            case 2:
                QFile::remove(pkg + "/board.csv");
                break;
            case 3: // an image replaced by a link to an outside file
                QFile::remove(pkg + "/Media/" + image);
                QFile::link(s.outside("secret.png"), pkg + "/Media/" + image);
                break;
            case 4: // Media replaced by a link to an outside folder
                // The first call removes a real folder and the second a Media left as a link by an
                // earlier edit; whichever does not apply fails without effect.
                QDir(pkg + "/Media").removeRecursively();
                QFile::remove(pkg + "/Media");
                QFile::link(s.outside("folder"), pkg + "/Media");
                break;
            case 5:
                s.dir.write("picked/Pkg.brindlebackup/Media/sub/deep.png", "DEEP");
                break;
            case 6:
                s.dir.write("picked/Pkg.brindlebackup/Media/we\\ird.png", "WEIRD");
                break;
            case 7: // Documents holds the name with other bytes
                // Writes "OTHER 0", "OTHER 1" or "OTHER 2" under the image's name, none of them
                // the image's own bytes.
                s.dir.write("Documents/" + image, "OTHER " + QByteArray::number(below(3)));
                break;
            case 8: // or as a link
                // The folder is made first so the link can be created in it.
                QDir().mkpath(s.documents());
                QFile::link(s.outside("secret.png"), s.documents() + "/" + image);
                break;
            case 9: { // covers that try to leave their folder
                QByteArray csv = readAll(pkg + "/board.csv");
                csv.replace("file://", "file:///x/..%2F..%2Foutside%2F");
                overwrite(pkg + "/board.csv", csv);
                break;
            }
            default: // the table replaced by a link to an outside file
                // The table is copied outside first, so the link points at the same content.
                s.dir.write("outside/board.csv", readAll(pkg + "/board.csv"));
                QFile::remove(pkg + "/board.csv");
                QFile::link(s.outside("board.csv"), pkg + "/board.csv");
                break;
            }
        }
    }

private:
    // Uniform over 0 to n − 1. For n of 0 or less the range collapses to 0, so below(0) on an
    // empty table still gives insertion position 0.
    int below(int n) { return std::uniform_int_distribution<int>(0, std::max(n - 1, 0))(m_rng); }
    // A file that cannot be opened is left as it is, with no error. Opening for writing creates a
    // board.csv that an earlier edit removed.
    static void overwrite(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    std::mt19937 m_rng;
};

TEST(ImportBadInput, DamagedPackagesHoldTheSameRules)
{
    // The package: six games, three of them with images of their own.
    TempDir sourceDir;
    // A real library of six games, three with covers in its media folder, exported as the package
    // every round starts from.
    const AppPaths sourcePaths(sourceDir.path());
    auto source = openSampleLibrary(sourceDir.filePath(QStringLiteral("default.store")),
                                    {.gameCount = 6, .mediaFolder = sourcePaths.mediaFolder(), .localCoverCount = 3});
    ASSERT_TRUE(source);
    LibraryExport exporter(*source, sourcePaths);
    ASSERT_TRUE(exporter.prepare());
    const QString fixture = sourceDir.filePath(QStringLiteral("Fixture.brindlebackup"));
    ASSERT_TRUE(saveAndWait(exporter, fixture).saved);
    // The package's files relative to its root, and the three images' bytes, which are the only
    // content allowed to arrive in Documents.
    QStringList files{QStringLiteral("board.csv")};
    QList<QByteArray> images;
    for (const QString& name : QDir(fixture + "/Media").entryList(QDir::Files)) {
        files << "Media/" + name;
        images << readAll(fixture + "/Media/" + name);
    }
    ASSERT_EQ(images.size(), 3);

    // At most 150 rounds, stopping after the first failure so one fault does not repeat in every
    // later round.
    for (unsigned round = 0; round < 150 && !::testing::Test::HasFailure(); ++round) {
        BadInputScene scene;
        // Each round copies the untouched export into a fresh scene before damaging it.
        for (const QString& file : files)
            scene.dir.write("picked/Pkg.brindlebackup/" + file, readAll(fixture + "/" + file));
        PackageDamage(round).apply(scene);
        // Taken after the damage, since edits 7 and 8 write into Documents before the import runs.
        const QMap<QString, QByteArray> documentsBefore = snapshot(scene.documents());

        const std::string label = "round " + std::to_string(round);
        const QList<Game*> games = scene.importChecked(scene.package(), label);
        // An import that adds no game must leave exactly one alert or question.
        if (games.isEmpty()) {
            EXPECT_EQ(scene.problems.size() + scene.questions.size(), 1)
                << label << ": an import that brings nothing says why, or asks about the lines";
        }
        // What arrived in Documents is one of the package's own images.
        const QMap<QString, QByteArray> documentsAfter = snapshot(scene.documents());
        for (auto it = documentsAfter.begin(); it != documentsAfter.end(); ++it) {
            if (!documentsBefore.contains(it.key())) {
                // mid(5) drops the "file " tag. A new link's value starts with "link " and so
                // fails the comparison.
                EXPECT_TRUE(images.contains(it.value().mid(5))) << label << " " << it.key().toStdString();
            }
        }
        // A game points at no local file but one directly inside Documents.
        for (const Game* game : games) {
            // The "#custom" suffix is removed before parsing, so the local path is compared
            // without it.
            for (QString reference : game->imageURLs()) {
                reference.remove(QStringLiteral("#custom"));
                if (QUrl(reference).isLocalFile()) {
                    // path() is the file's folder, which must be Documents itself and not a
                    // sub-folder or any place outside.
                    EXPECT_EQ(QFileInfo(QUrl(reference).toLocalFile()).path(), scene.documents()) << label;
                }
            }
        }
    }
}

} // namespace
