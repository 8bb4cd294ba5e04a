/*
 * Tests how MediaStore names, copies, records and resolves custom media for a game. Each test runs
 * on the InspectorTest library of two games with its media and documents folders, and
 * MediaStoreTest adds helpers that build the references the store writes, map them back to files
 * and create picked images with their own bytes. Adds take the vertical-cover lookup from the
 * fixture's recorded services, whose answers a test can hold and release; settle() then lets the
 * follow-up arrive. Undo checks run on the library's undo stack, and folder listings show what
 * each call placed on disk.
 */
#include "inspector_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

class MediaStoreTest : public InspectorTest
{
protected:
    // Uses the store's own encoding, so expectations match it exactly, including the %20 for the
    // space in the media folder's path.
    QString mediaReference(const QString& name) const
    {
        return MediaStore::referenceFor(QDir(mediaFolder()).filePath(name));
    }
    bool inMedia(const QString& name) const { return QFileInfo::exists(QDir(mediaFolder()).filePath(name)); }
    // The cover marker is dropped first because it is not part of the file's URL; a reference that
    // fails strict parsing gives no path.
    QString mediaFileOf(const QString& reference) const
    {
        return QUrl(withoutCoverMarker(reference), QUrl::StrictMode).toLocalFile();
    }
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        // An empty array means the file couldn't be opened, so a missing copy never matches a
        // picked source, which always holds bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Picked images in a folder of their own, each with its own bytes.
    QStringList pick(const QStringList& names) const
    {
        // Each file holds "bytes of " plus its name, so a byte-for-byte match also shows the copy
        // came from the right pick.
        QStringList paths;
        for (const QString& name : names)
            paths.append(files.write(QStringLiteral("Pictures/") + name, "bytes of " + name.toUtf8()));
        return paths;
    }
};

} // namespace

TEST_F(MediaStoreTest, NewFileNamesAreUUIDsWithThePickedExtension)
{
    const struct
    {
        QString picked;
        QString extension;
    } cases[] = {
        {QStringLiteral("/p/shot.PNG"), QStringLiteral("PNG")},
        {QStringLiteral("/p/archive.tar.jpeg"), QStringLiteral("jpeg")},
        {QStringLiteral("/p/no extension"), QStringLiteral("png")},
        {QStringLiteral("/p/trailing."), QStringLiteral("png")},
        {QStringLiteral("/p/.hidden"), QStringLiteral("png")},
    };
    // Upper-case hex only, and everything after the first dot past the UUID is captured;
    // "archive.tar.jpeg" must give "jpeg", so only the last suffix survives, with its case kept
    // ("PNG"). A name with no usable suffix ("no extension", "trailing.", ".hidden") falls back to
    // png.
    const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.(.+)$"));
    for (const auto& c : cases) {
        const QString name = MediaStore::newMediaFileName(c.picked);
        const QRegularExpressionMatch match = uuid.match(name);
        ASSERT_TRUE(match.hasMatch()) << name.toStdString();
        EXPECT_EQ(match.captured(1), c.extension) << c.picked.toStdString();
    }
    // Two calls for the same pick must differ, so a name is never derived from the picked file
    // alone.
    EXPECT_NE(MediaStore::newMediaFileName(QStringLiteral("a.png")), MediaStore::newMediaFileName(QStringLiteral("a.png")));
}

// verticalBefore and verticalLockBefore are the game's vertical-cover state before the add;
// followUp says whether the vertical-cover lookup is expected to be asked.
struct AddCase
{
    const char* name;
    CustomMediaType kind;
    int picks;
    std::optional<QString> verticalBefore;
    std::optional<bool> verticalLockBefore;
    bool followUp;
};

// By name: gtest would otherwise print the raw bytes, padding and all.
void PrintTo(const AddCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class AddCustomMediaTest : public MediaStoreTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(AddCustomMediaTest, CopiesThePicksAndRecordsThemForTheirKind)
{
    const AddCase& c = GetParam();
    game->setCoverURL(QStringLiteral("https://rawg/cover.jpg"));
    game->setVerticalCoverURL(c.verticalBefore);
    game->setIsCustomVerticalCoverLockedRaw(c.verticalLockBefore);
    game->setCustomCovers({QStringLiteral("https://old/cover.jpg")});
    // Closing the turn here keeps the setup out of the steps counted from stepsBefore.
    endTurn();
    const int stepsBefore = context->undoStack()->index();

    // At most three picks; "two" has no extension, so its copy gets png, which is why only the
    // first copy below ends in .JPG.
    const QStringList picked = pick(QStringList{QStringLiteral("one.JPG"), QStringLiteral("two"), QStringLiteral("three.png")}.mid(0, c.picks));
    media().addCustomMedia(*game, c.kind, picked, context.get(), fake.services().fetchIGDBVerticalCover);

    // Main covers are appended after the old cover set above, so mid(1) skips it.
    const QStringList added = c.kind == CustomMediaType::MainCover       ? game->customCovers().mid(1)
                              : c.kind == CustomMediaType::VerticalCover ? game->customVerticalCovers()
                                                                         : game->customMemories();
    ASSERT_EQ(added.size(), c.picks);
    for (int i = 0; i < c.picks; ++i) {
        // Fully encoded: the space on the way to the media folder is %20.
        EXPECT_TRUE(added[i].startsWith(QLatin1String("file://"))) << added[i].toStdString();
        EXPECT_TRUE(added[i].contains(QLatin1String("Application%20Support/BrindlemoorMedia/")));
        EXPECT_EQ(readAll(mediaFileOf(added[i])), readAll(picked[i])) << "copied byte for byte";
        EXPECT_TRUE(mediaFileOf(added[i]).endsWith(i == 0 ? QLatin1String(".JPG") : QLatin1String(".png")));
    }

    // The last copy added becomes the cover, marked and locked; memories leave covers and the
    // main-cover lock as they were.
    switch (c.kind) {
    case CustomMediaType::MainCover:
        EXPECT_EQ(game->coverURL(), added.constLast() + CoverMarker);
        EXPECT_EQ(game->isCustomMainCoverLockedRaw(), true);
        break;
    case CustomMediaType::VerticalCover:
        EXPECT_EQ(game->verticalCoverURL(), added.constLast() + CoverMarker);
        EXPECT_EQ(game->isCustomVerticalCoverLockedRaw(), true);
        break;
    case CustomMediaType::Memory:
        EXPECT_EQ(game->coverURL(), QStringLiteral("https://rawg/cover.jpg"));
        EXPECT_EQ(game->verticalCoverURL(), c.verticalBefore);
        EXPECT_EQ(game->isCustomMainCoverLockedRaw(), false);
        break;
    }

    // The follow-up answers at once here: its vertical cover is stored unmarked.
    settle();
    // Only a main-cover add onto a game without a vertical cover asks: nullopt and an empty string
    // both count as none, while an existing vertical or a vertical-cover add asks nothing.
    EXPECT_EQ(fake.verticalCoverRequests, c.followUp ? QStringList{QStringLiteral("Outer Wilds")} : QStringList());
    if (c.followUp) {
        EXPECT_EQ(game->verticalCoverURL(), QStringLiteral("https://igdb/vertical.jpg"));
        // Writing the looked-up cover leaves the lock as it was, so true stays true and nullopt
        // stays nullopt.
        EXPECT_EQ(game->isCustomVerticalCoverLockedRaw(), c.verticalLockBefore);
    }

    // The add is one named step; undoing it leaves the copies in the media folder.
    ASSERT_GT(context->undoStack()->index(), stepsBefore);
    EXPECT_EQ(context->undoStack()->text(stepsBefore), QStringLiteral("Add Custom Media"));
    // Undo until back at stepsBefore, since the follow-up's write may come as a step of its own.
    while (context->undoStack()->index() > stepsBefore)
        context->undo();
    EXPECT_EQ(game->customCovers(), QStringList{QStringLiteral("https://old/cover.jpg")});
    EXPECT_TRUE(game->customVerticalCovers().isEmpty());
    EXPECT_TRUE(game->customMemories().isEmpty());
    EXPECT_EQ(game->coverURL(), QStringLiteral("https://rawg/cover.jpg"));
    EXPECT_EQ(game->verticalCoverURL(), c.verticalBefore);
    // Undo keeps the copies: the folder still holds one file per pick.
    EXPECT_EQ(QDir(mediaFolder()).entryList(QDir::Files).size(), c.picks);
}

// The name lambda gives each instance the case's name instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AddCustomMediaTest,
    ::testing::Values(AddCase{"ThreeMainCoversWithoutVertical", CustomMediaType::MainCover, 3, std::nullopt, std::nullopt, true},
                      AddCase{"MainCoverWithEmptyLockedVertical", CustomMediaType::MainCover, 1, QString(), true, true},
                      AddCase{"MainCoverBesideAVertical", CustomMediaType::MainCover, 2, QStringLiteral("https://v.jpg"), std::nullopt, false},
                      AddCase{"TwoVerticalCovers", CustomMediaType::VerticalCover, 2, std::nullopt, std::nullopt, false},
                      AddCase{"Memories", CustomMediaType::Memory, 3, std::nullopt, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaStoreTest, AnAddThatCopiesNothingChangesNothing)
{
    const int steps = context->undoStack()->index();
    // Taken once so both adds below use the same recorded lookup.
    const VerticalCoverLookup lookup = fake.services().fetchIGDBVerticalCover;

    // Cancelled panel; no application-support folder.
    media().addCustomMedia(*game, CustomMediaType::MainCover, {}, context.get(), lookup);
    // With no application-support folder the store has nowhere to copy to, so it records nothing.
    MediaStore(QString(), documentsFolder())
        .addCustomMedia(*game, CustomMediaType::MainCover, pick({QStringLiteral("a.png")}), context.get(), lookup);
    settle();
    // Neither the empty pick nor the folderless store left an undo step.
    EXPECT_EQ(context->undoStack()->index(), steps);

    // Sources that can't be copied (missing, a folder) are skipped; the rest proceed.
    QDir().mkpath(files.filePath(QStringLiteral("Pictures/folder.png")));
    const QStringList picked{files.filePath(QStringLiteral("Pictures/missing.png")),
                             files.filePath(QStringLiteral("Pictures/folder.png")), pick({QStringLiteral("b.png")}).constFirst()};
    media().addCustomMedia(*game, CustomMediaType::Memory, picked, context.get(), lookup);
    // Only b.png survives the skips, and it is both recorded and copied.
    EXPECT_EQ(game->customMemories().size(), 1);
    EXPECT_EQ(QDir(mediaFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(MediaStoreTest, TheFollowUpWritesOnlyIntoAGameStillWithoutVerticalCover)
{
    const auto addMainCover = [&](Game* target) {
        media().addCustomMedia(*target, CustomMediaType::MainCover, pick({QStringLiteral("cover.png")}), context.get(),
                               fake.services().fetchIGDBVerticalCover);
        endTurn();
    };
    // Held before both adds, so both lookups are still waiting when the games change below.
    fake.holdAnswers();
    addMainCover(game);
    addMainCover(other);
    game->setVerticalCoverURL(QStringLiteral("file:///chosen.png#custom")); // chosen meanwhile
    // Removing the other game while its lookup waits checks that the answer doesn't reach a
    // deleted game.
    context->remove(other);
    endTurn();
    fake.releaseAnswers();

    // Both lookups were asked; the checks below show neither answer was written.
    EXPECT_EQ(fake.verticalCoverRequests.size(), 2);
    EXPECT_EQ(game->verticalCoverURL(), QStringLiteral("file:///chosen.png#custom"));
    // Restores the deleted game, so its vertical cover can be read and shown unwritten.
    context->undo(); // the deleted game comes back as it was
    EXPECT_EQ(other->verticalCoverURL(), std::nullopt);
}

TEST_F(MediaStoreTest, ResolvesPlainFileNamesIntoTheMediaFolder)
{
    // A.png exists only in the media folder; B.png and My Pic.png only in documents; L.png is a
    // link to a file outside both folders; D.png is a directory.
    files.write(QStringLiteral("Application Support/BrindlemoorMedia/A.png"), "media A");
    files.write(QStringLiteral("Brindlemoor/Documents/B.png"), "documents B");
    files.write(QStringLiteral("Brindlemoor/Documents/My Pic.png"), "documents pic");
    const QString outside = files.write(QStringLiteral("elsewhere/secret.png"), "secret");
    QFile::link(outside, files.filePath(QStringLiteral("Brindlemoor/Documents/L.png")));
    QDir().mkpath(files.filePath(QStringLiteral("Brindlemoor/Documents/D.png")));

    // A stored file URL whose name is plain is rewritten into the media folder, whether or not a
    // file of that name exists (C.png); a name found only in documents is copied in, and the
    // marker is kept only when it ended the stored reference.
    const struct
    {
        QString stored;
        QString expected;
        QString copied; // the file the resolver brought into the media folder
    } cases[] = {
        {QStringLiteral("https://rawg/a.jpg#custom"), QStringLiteral("https://rawg/a.jpg#custom"), {}},
        {QStringLiteral("file:///old/container/A.png#custom"), mediaReference(QStringLiteral("A.png")) + CoverMarker, {}},
        {QStringLiteral("file:///old/B.png"), mediaReference(QStringLiteral("B.png")), QStringLiteral("B.png")},
        {QStringLiteral("file:///old/My%20Pic.png"), mediaReference(QStringLiteral("My Pic.png")), QStringLiteral("My Pic.png")},
        {QStringLiteral("file:///old/C.png"), mediaReference(QStringLiteral("C.png")), {}},
        // The marker is removed wherever it stands, and put back only at the end.
        {QStringLiteral("file:///old/#customA.png"), mediaReference(QStringLiteral("A.png")), {}},
        // Not a well-formed URL: an unencoded space, a broken escape.
        {QStringLiteral("file:///old/a b/A.png"), QStringLiteral("file:///old/a b/A.png"), {}},
        {QStringLiteral("file:///old/A%zz.png"), QStringLiteral("file:///old/A%zz.png"), {}},
        // Names that are no plain names stay as they are.
        {QStringLiteral("file:///old/..%2F..%2Fsecret.png"), QStringLiteral("file:///old/..%2F..%2Fsecret.png"), {}},
        {QStringLiteral("file:///old/%2E%2E"), QStringLiteral("file:///old/%2E%2E"), {}},
        {QStringLiteral("file:///old/%2E#custom"), QStringLiteral("file:///old/%2E#custom"), {}},
        {QStringLiteral("file:///old/"), QStringLiteral("file:///old/"), {}},
        {QStringLiteral("file:///old/a%5Cb.png"), QStringLiteral("file:///old/a%5Cb.png"), {}},
        // Only a regular file comes from the documents folder.
        {QStringLiteral("file:///old/L.png"), mediaReference(QStringLiteral("L.png")), {}},
        {QStringLiteral("file:///old/D.png"), mediaReference(QStringLiteral("D.png")), {}},
    };
    for (const auto& c : cases) {
        // System entries are listed too, so a link or special file placed by the resolver would
        // show up.
        const QStringList before = QDir(mediaFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        EXPECT_EQ(media().resolveCustomMediaURL(c.stored), c.expected) << c.stored.toStdString();
        QStringList after = QDir(mediaFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        // Removing the one expected copy makes any other new entry fail the comparison.
        after.removeAll(c.copied);
        EXPECT_EQ(after, before) << c.stored.toStdString();
    }
    // The placed B.png has the documents folder's bytes.
    EXPECT_EQ(files.read(QStringLiteral("Application Support/BrindlemoorMedia/B.png")), "documents B");
    EXPECT_TRUE(QFileInfo::exists(files.filePath(QStringLiteral("Brindlemoor/Documents/B.png")))) << "copied, not moved";

    // Without an application-support folder nothing is placed.
    EXPECT_EQ(MediaStore(QString(), documentsFolder()).resolveCustomMediaURL(QStringLiteral("file:///old/A.png#custom")),
              QStringLiteral("file:///old/A.png#custom"));
}
