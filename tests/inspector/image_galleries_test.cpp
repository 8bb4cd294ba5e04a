/*
 * Checks ImageGalleries, which turns a shown game details panel into three thumbnail strips (main,
 * vertical, memories) and answers which picture is the current cover, how each thumbnail is
 * marked, how a click opens the viewer and how a choice becomes the game's cover; it also checks
 * GalleryViewerPosition, the viewer's index arithmetic. Each case writes the game's cover fields
 * and custom lists first, then panelWith offers the web pictures and builds a fresh panel, and
 * only then is an ImageGalleries made over that panel. Later calls on the same ImageGalleries see
 * later changes to the game.
 */
#include "inspector/gallery_viewer_position.h"
#include "inspector/image_galleries.h"
#include "inspector_test_support.h"

#include <QDir>

namespace {

// One line per item, readable in a failure: "id | image | custom kind".
QStringList describe(const QList<MediaGalleryItem>& items)
{
    QStringList lines;
    for (const MediaGalleryItem& item : items) {
        QString kind = QStringLiteral("web");
        if (item.customType) {
            const char* names[] = {"main", "vertical", "memory"};
            // The index assumes CustomMediaType's first three values are the main cover, the
            // vertical cover and a memory, in that order; an item with no custom type is labelled
            // web.
            kind = QString::fromLatin1(names[int(*item.customType)]);
        }
        // For example an item with id "active_main_X", image X, not custom and type MainCover
        // prints as "active_main_X | X | main", while a custom memory Y prints as "Y | Y | custom
        // memory".
        lines.append(QStringLiteral("%1 | %2 | %3%4").arg(item.id, item.image, item.isCustom ? "custom " : "", kind));
    }
    return lines;
}

class ImageGalleriesTest : public InspectorTest
{
protected:
    // The panel of the game, with these web pictures loaded.
    GameDetailsPanelState& panelWith(const QStringList& screenshots, const QStringList& igdbCovers)
    {
        // The web pictures are offered before the panel is built so the new panel picks them up;
        // settle lets its loading finish before the strips are read.
        offerWebPictures(screenshots, igdbCovers);
        // Assigning destroys the previous panel, so an ImageGalleries made by an earlier call must
        // not be used after the next one.
        panel = makePanel(game, context.get());
        panel->appear();
        settle();
        return *panel;
    }

    // A file in the media folder, as a game refers to it.
    QString media(const QString& name) const { return MediaStore::referenceFor(QDir(mediaFolder()).filePath(name)); }

    std::unique_ptr<GameDetailsPanelState> panel;
};

const QString Shot1 = QStringLiteral("https://shots/1.jpg");
const QString Shot2 = QStringLiteral("https://shots/2.jpg");
const QString Igdb1 = QStringLiteral("https://igdb/1.jpg");
const QString Igdb2 = QStringLiteral("https://igdb/2.jpg");

} // namespace

TEST_F(ImageGalleriesTest, BuildsEachStripWithItsCurrentCoverFirstAndEachPictureOnce)
{
    const QString a = media(QStringLiteral("A.png"));
    const QString b = media(QStringLiteral("B.png"));
    const QString c = media(QStringLiteral("C.png"));
    const struct
    {
        const char* name;
        QStringList screenshots, igdbCovers;
        QString cover;
        // std::nullopt and an empty QString both leave the vertical strip without a current-cover
        // item.
        std::optional<QString> verticalCover;
        QStringList customCovers, customVerticalCovers, customMemories;
        // Expected strip lines in order: any current cover, then web pictures, then the user's
        // own.
        QStringList main, vertical, memories;
    } cases[] = {
        {"an empty game", {}, {}, {}, std::nullopt, {}, {}, {}, {}, {}, {}},
        {"a lone remote cover", {}, {}, Shot1, QString(), {}, {}, {},
         {"active_main_" + Shot1 + " | " + Shot1 + " | main"}, {}, {}},
        {"a chosen cover matching a screenshot moves it first", {Shot1, Shot2}, {Igdb1, Igdb2},
         " " + Shot2 + "#custom\n", Igdb2 + "#custom", {}, {}, {},
         {Shot2 + " | " + Shot2 + " | web", Shot1 + " | " + Shot1 + " | web"},
         {Igdb2 + " | " + Igdb2 + " | web", Igdb1 + " | " + Igdb1 + " | web"}, {}},
        {"a local cover in no list, stored from another folder", {Shot1}, {}, "file:///elsewhere/C.png#custom",
         std::nullopt, {a}, {}, {},
         {"active_main_" + c + "#custom | " + c + "#custom | custom main", Shot1 + " | " + Shot1 + " | web",
          a + " | " + a + " | custom main"},
         {}, {}},
        {"a custom cover that is current moves first", {Shot1}, {}, a + "#custom", std::nullopt, {b, a}, {}, {},
         {a + " | " + a + " | custom main", Shot1 + " | " + Shot1 + " | web", b + " | " + b + " | custom main"}, {},
         {}},
        {"the same text in two sources", {Shot1, Shot2, Shot1}, {Igdb1, Igdb1}, Shot2, std::nullopt,
         {Shot1, a, "file:///old/A.png"}, {a, a}, {b, b},
         {Shot2 + " | " + Shot2 + " | web", Shot1 + " | " + Shot1 + " | web", a + " | " + a + " | custom main"},
         {Igdb1 + " | " + Igdb1 + " | web", a + " | " + a + " | custom vertical"}, {b + " | " + b + " | custom memory"}},
        {"a memory that is also the main cover", {}, {}, c + "#custom", std::nullopt, {}, {}, {c},
         {"active_main_" + c + "#custom | " + c + "#custom | custom main"}, {}, {c + " | " + c + " | custom memory"}},
        {"a vertical cover in no list", {}, {Igdb1}, {}, Igdb2, {}, {}, {}, {},
         {"active_vert_" + Igdb2 + " | " + Igdb2 + " | vertical", Igdb1 + " | " + Igdb1 + " | web"}, {}},
        {"only web addresses from the services", {"file:///etc/passwd", "ftp://shots/1.jpg", "not a url", Shot1},
         {"file:///home/user/secret.png", "https:///nohost.jpg", Igdb1}, {}, std::nullopt, {}, {}, {},
         {Shot1 + " | " + Shot1 + " | web"}, {Igdb1 + " | " + Igdb1 + " | web"}, {}},
    };
    for (const auto& c : cases) {
        // Set before panelWith so the fresh panel reflects this case rather than the previous one.
        game->setCoverURL(c.cover);
        game->setVerticalCoverURL(c.verticalCover);
        game->setCustomCovers(c.customCovers);
        game->setCustomVerticalCovers(c.customVerticalCovers);
        game->setCustomMemories(c.customMemories);
        const ImageGalleries galleries(panelWith(c.screenshots, c.igdbCovers));
        EXPECT_EQ(describe(galleries.mainGalleryItems()), c.main) << c.name;
        EXPECT_EQ(describe(galleries.verticalGalleryItems()), c.vertical) << c.name;
        EXPECT_EQ(describe(galleries.memoryGalleryItems()), c.memories) << c.name;
    }
}

// A strip marks its own kind of cover with a star and the yellow outline and the other kind with a
// star and the accent outline; the memories strip marks like the main one, and the vertical strip
// leaves the main cover unmarked. " a\n" still matches a.
TEST_F(ImageGalleriesTest, StarsAndOutlinesMarkTheCoversOfEachStrip)
{
    const QString a = media(QStringLiteral("A.png"));
    game->setCoverURL(a + "#custom");
    game->setVerticalCoverURL(Igdb1 + "#custom");
    const ImageGalleries galleries(panelWith({Shot1}, {Igdb1}));

    using Marks = GalleryThumbnailMarks;
    const Marks none{false, GalleryStroke::Clear};
    const struct
    {
        GalleryKind kind;
        QString image;
        Marks marks;
    } cases[] = {
        {GalleryKind::Main, a + "#custom", {true, GalleryStroke::Yellow}},
        {GalleryKind::Main, " " + a + "\n", {true, GalleryStroke::Yellow}},
        {GalleryKind::Main, Igdb1, {true, GalleryStroke::Accent}},
        {GalleryKind::Main, Shot1, none},
        {GalleryKind::Memories, a, {true, GalleryStroke::Yellow}},
        {GalleryKind::Memories, Igdb1, {true, GalleryStroke::Accent}},
        {GalleryKind::Vertical, Igdb1, {true, GalleryStroke::Yellow}},
        {GalleryKind::Vertical, a, none},
    };
    for (const auto& c : cases) {
        const Marks marks = galleries.marks(c.kind, c.image);
        EXPECT_EQ(marks.star, c.marks.star) << int(c.kind) << " " << c.image.toStdString();
        EXPECT_EQ(marks.stroke, c.marks.stroke) << int(c.kind) << " " << c.image.toStdString();
    }

    // Without covers nothing is current, not even an empty picture.
    game->setCoverURL(QStringLiteral("#custom"));
    game->setVerticalCoverURL(std::nullopt);
    EXPECT_FALSE(galleries.isCurrentMainCover(QString()));
    EXPECT_FALSE(galleries.isCurrentVerticalCover(QString()));
    // The same galleries object, built before these setters, now reports no marks.
    EXPECT_EQ(galleries.marks(GalleryKind::Main, Igdb1), none);
}

TEST_F(ImageGalleriesTest, AClickOpensTheViewerOnTheWholeStrip)
{
    game->setCustomVerticalCovers({media(QStringLiteral("V.png"))});
    GameDetailsPanelState& shown = panelWith({}, {Igdb1, Igdb2});
    const ImageGalleries galleries(shown);
    const QList<MediaGalleryItem> strip = galleries.verticalGalleryItems();
    // The strip is the two IGDB pictures followed by the user's vertical picture, so index 2 is
    // V.png.
    ASSERT_EQ(strip.size(), 3);

    // The whole strip in order, the index and the vertical flag all land in the panel state.
    galleries.openGalleryViewer(strip, 2, true);
    EXPECT_EQ(shown.activeGalleryImages(), (QStringList{Igdb1, Igdb2, media(QStringLiteral("V.png"))}));
    EXPECT_EQ(shown.selectedGalleryIndex(), 2);
    EXPECT_TRUE(shown.isGalleryVertical());
}

TEST_F(ImageGalleriesTest, ChoosingACoverStoresTheShownTextMarkedAndLocked)
{
    const QString a = media(QStringLiteral("A.png"));
    game->setCustomCovers({a});
    GameDetailsPanelState& shown = panelWith({Shot1, Shot2}, {Igdb1});
    const ImageGalleries galleries(shown);

    // Item 1 is Shot2; the choice stores its text with the marker, locks the main cover and moves
    // Shot2 to the front.
    galleries.chooseGalleryCover(galleries.mainGalleryItems().at(1), GalleryCover::Main);
    EXPECT_EQ(game->coverURL(), Shot2 + "#custom");
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), true);
    EXPECT_EQ(describe(galleries.mainGalleryItems()).first(), Shot2 + " | " + Shot2 + " | web") << "it moves first";
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Change Cover Art"));

    // The last main item is the custom picture a; as vertical cover it is stored marked and
    // locked, and in the main strip it then carries a star.
    galleries.chooseGalleryCover(galleries.mainGalleryItems().last(), GalleryCover::Vertical);
    EXPECT_EQ(game->verticalCoverURL(), a + "#custom");
    EXPECT_EQ(game->isCustomVerticalCoverLockedRaw(), true);
    EXPECT_TRUE(galleries.marks(GalleryKind::Main, a).star);

    // The current user-chosen cover chosen again: the marker twice, still the cover.
    game->setCoverURL(a + "#custom");
    game->setIsCustomMainCoverLockedRaw(false);
    const MediaGalleryItem current = galleries.mainGalleryItems().first();
    ASSERT_EQ(current.image, a);
    // The image already carries the marker and the choice appends another, giving a#custom#custom;
    // it still matches a, so a stays current, the lock is set again and no extra item appears.
    galleries.chooseGalleryCover({current.id, a + "#custom", true, CustomMediaType::MainCover}, GalleryCover::Main);
    EXPECT_EQ(game->coverURL(), a + "#custom#custom");
    EXPECT_TRUE(game->isCustomMainCoverLocked());
    EXPECT_TRUE(galleries.isCurrentMainCover(a));
    EXPECT_EQ(describe(galleries.mainGalleryItems()).size(), 3) << "no second item for the doubly marked cover";
}

// No wrapping: at the first index previousIndex stays 0, at the last nextIndex stays there, and a
// lone picture allows neither step. With no selection the counter reads as the first picture and
// next goes to 1, but previousIndex is empty.
TEST(GalleryViewerPosition, StepsWithoutWrappingAndCountsFromOne)
{
    const QStringList three{"a", "b", "c"};
    const struct
    {
        QStringList images;
        std::optional<int> selected;
        bool canPrevious, canNext;
        std::optional<int> previous, next;
        QString counter;
    } cases[] = {
        {three, 0, false, true, 0, 1, "1 of 3"},
        {three, 1, true, true, 0, 2, "2 of 3"},
        {three, 2, true, false, 1, 2, "3 of 3"},
        {{"only"}, 0, false, false, 0, 0, "1 of 1"},
        {three, std::nullopt, false, true, std::nullopt, 1, "1 of 3"},
    };
    for (const auto& c : cases) {
        const GalleryViewerPosition position{c.images, c.selected};
        const std::string label = c.counter.toStdString();
        EXPECT_EQ(position.canShowPrevious(), c.canPrevious) << label;
        EXPECT_EQ(position.canShowNext(), c.canNext) << label;
        EXPECT_EQ(position.previousIndex(), c.previous) << label;
        EXPECT_EQ(position.nextIndex(), c.next) << label;
        EXPECT_EQ(position.counterText(), c.counter) << label;
    }
}

TEST(GalleryViewerPosition, HandsOnTheRawTextWithTheMarkerAndShowsItWithout)
{
    const GalleryViewerPosition position{{"https://x/1.jpg", "file:///m/A.png#custom"}, 1};
    // coverChoice appends the marker to the raw text even when one is already there;
    // currentDisplayForm drops it.
    EXPECT_EQ(position.coverChoice(), QStringLiteral("file:///m/A.png#custom#custom"));
    EXPECT_EQ(position.currentDisplayForm(), QStringLiteral("file:///m/A.png"));

    // An index past the end, an empty list or a negative index is out of range and yields no
    // choice and an empty display form.
    for (const GalleryViewerPosition& outside : {GalleryViewerPosition{{"a"}, 3}, GalleryViewerPosition{{}, 0},
                                                 GalleryViewerPosition{{"a"}, -1}}) {
        EXPECT_FALSE(outside.isInRange());
        EXPECT_EQ(outside.coverChoice(), std::nullopt);
        EXPECT_EQ(outside.currentDisplayForm(), QString());
    }
}
