/*
 * Exercises the real widgets: a GameDetailsPanel hosted in a 900 × 900 window, its
 * ImageGalleriesView with SmartGalleryImage thumbnails loaded through BrindleImageCache, and the
 * UnifiedImageGalleryView viewer that a GalleryViewerPresenter shows while the panel state selects
 * a picture. Pictures are either solid PNG files written to the media folder or web addresses the
 * fake service offers. Actions go through clicks, context-menu actions, key presses and wheel
 * events, each followed by settle or a bounded wait so queued loads and state changes land before
 * the checks.
 */
#include "inspector/gallery_viewer_presenter.h"
#include "inspector/game_details_panel.h"
#include "inspector/image_galleries_view.h"
#include "inspector/smart_gallery_image.h"
#include "inspector/unified_image_gallery_view.h"
#include "inspector_test_support.h"
#include "support/hang_guard.h"
#include "support/solid_png.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_button.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using Look = SmartGalleryImage::Look;

// Waits until the thumbnail's picture has come or failed.
bool settled(const SmartGalleryImage* thumbnail)
{
    // Empty is the phase before any result, so the wait ends at a picture or a failure; it gives
    // false after HangGuardMs so a stuck load fails the test instead of hanging it.
    return QTest::qWaitFor([&] { return thumbnail->phase() != CachedAsyncImage::Phase::Empty; }, HangGuardMs);
}

class GalleriesViewTest : public InspectorTest
{
protected:
    // The panel is made with host as its Qt parent, so deleting host also deletes the panel and
    // its galleries.
    ~GalleriesViewTest() override { delete host; }

    // A picture file in the media folder, as a game refers to it.
    QString mediaPicture(const QString& name, QSize size = {320, 180}, QColor color = Qt::darkCyan) const
    {
        // Size and color are chosen per call, so a test can ask for a large picture to check
        // downscaling or distinct pictures to get distinct cache keys.
        return MediaStore::referenceFor(files.write(QStringLiteral("Application Support/BrindlemoorMedia/") + name,
                                                    solidPng(size, color)));
    }

    GameDetailsPanel* open(const QStringList& screenshots = {}, const QStringList& igdbCovers = {})
    {
        // Offering first means the panel's first build already has the web pictures.
        offerWebPictures(screenshots, igdbCovers);
        host = new QWidget;
        host->resize(900, 900);
        auto* panel = new GameDetailsPanel(game, *window, {.media = media(), .services = fake.services()}, host);
        host->show();
        // EXPECT rather than ASSERT because the helper returns a value; a failure is recorded and
        // the test carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host, HangGuardMs));
        settle();
        return panel;
    }

    static ImageGalleriesView* galleriesOf(GameDetailsPanel* panel) { return panel->findChild<ImageGalleriesView*>(); }

    static UnifiedImageGalleryView* openViewer(GameDetailsPanel* panel)
    {
        UnifiedImageGalleryView* viewer = panel->findChild<GalleryViewerPresenter*>()->viewer();
        // The presenter can keep a hidden viewer after closing, so only a visible one counts as
        // open; otherwise null.
        return viewer && viewer->isVisible() ? viewer : nullptr;
    }

    QWidget* host = nullptr;
};

const QString Shot1 = QStringLiteral("https://shots.invalid/1.jpg");
const QString Shot2 = QStringLiteral("https://shots.invalid/2.jpg");
const QString Igdb1 = QStringLiteral("https://igdb.invalid/1.jpg");

} // namespace

TEST_F(GalleriesViewTest, ShowsTheStripsInOrderRowWideEachOnlyWithPictures)
{
    // The saved width fixes the panel at 760 points, which gives each section 728, 32 less.
    QSettings().setValue(SavedInspectorPresetWidthKey, 760.0);
    const QString memory = mediaPicture(QStringLiteral("M.png"));
    game->setCustomMemories({memory});
    GameDetailsPanel* panel = open({Shot1, Shot2}, {Igdb1});
    ImageGalleriesView* galleries = galleriesOf(panel);
    ASSERT_NE(galleries, nullptr);

    const QList<GalleryKind> kinds{GalleryKind::Vertical, GalleryKind::Main, GalleryKind::Memories};
    // Each section must start lower than the one before, which pins the order vertical, main,
    // memories.
    int lastTop = -1;
    for (GalleryKind kind : kinds) {
        ASSERT_TRUE(galleries->isSectionShown(kind)) << int(kind);
        const QList<SmartGalleryImage*> thumbnails = galleries->thumbnails(kind);
        ASSERT_FALSE(thumbnails.isEmpty());
        const QWidget* section = galleries->sectionWidget(kind);
        EXPECT_EQ(section->width(), 728) << "R of a 760-point panel";
        EXPECT_GT(section->y(), lastTop) << "vertical, main, memories";
        lastTop = section->y();
        for (const SmartGalleryImage* thumbnail : thumbnails)
            EXPECT_EQ(thumbnail->size(), kind == GalleryKind::Vertical ? QSize(60, 90) : QSize(160, 90));
    }
    // Igdb1 goes to the vertical strip, so the main strip holds only the two screenshots.
    EXPECT_EQ(galleries->thumbnails(GalleryKind::Main).size(), 2);

    // The last memory deleted from its badge: the strip and its divider go, the file at
    // the session's end (until then undo may bring it back).
    SmartGalleryImage* thumbnail = galleries->thumbnails(GalleryKind::Memories).first();
    ASSERT_TRUE(thumbnail->deleteBadge()->isVisible());
    // Deleting from the badge removes the memory from the game at once but keeps its file until
    // endSession, so undo within the session can still restore it.
    QTest::mouseClick(thumbnail->deleteBadge(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(game->customMemories().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QUrl(memory).toLocalFile()));
    endSession();
    EXPECT_FALSE(QFileInfo::exists(QUrl(memory).toLocalFile()));
    EXPECT_FALSE(galleries->isSectionShown(GalleryKind::Memories));
    // Three direct frame children are expected and only two of them visible horizontal lines, so
    // the memories divider hides with its strip.
    EXPECT_EQ(galleries->findChildren<QFrame*>(Qt::FindDirectChildrenOnly).size(), 3);
    int dividersShown = 0;
    for (const QFrame* divider : galleries->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        dividersShown += divider->frameShape() == QFrame::HLine && !divider->isHidden();
    EXPECT_EQ(dividersShown, 2);

    // A game with no pictures at all shows no strip.
    fake.images.clear();
    // setGame reuses the same galleries view, so the pointer stays valid; with the fake offering
    // nothing, every section hides.
    panel->setGame(other);
    settle();
    for (GalleryKind kind : kinds)
        EXPECT_FALSE(galleries->isSectionShown(kind)) << int(kind);
}

TEST_F(GalleriesViewTest, ThumbnailsMarkTheCoversAndActOnTheirPicture)
{
    const QString custom = mediaPicture(QStringLiteral("C.png"));
    game->setCustomCovers({custom});
    game->setVerticalCoverURL(Igdb1 + "#custom");
    GameDetailsPanel* panel = open({Shot1, Shot2, Igdb1}, {Igdb1});
    ImageGalleriesView* galleries = galleriesOf(panel);
    QList<SmartGalleryImage*> main = galleries->thumbnails(GalleryKind::Main);
    // Shot1, Shot2, Igdb1 as a screenshot, and the custom picture; Igdb1 is also the vertical
    // cover, so it gets a star and the accent outline, drawn in the palette's Highlight color.
    ASSERT_EQ(main.size(), 4);

    // A web picture: both menu entries, no delete badge; the vertical cover has the accent outline.
    SmartGalleryImage* shot = main.at(1);
    // A web picture cannot be deleted, so its badge stays hidden; alpha 0 means no outline.
    EXPECT_FALSE(shot->deleteBadge()->isVisible());
    QStringList entries;
    for (const QAction* action : shot->contextMenu()->actions())
        entries.append(action->text());
    EXPECT_EQ(entries, (QStringList{"Set as Main Cover Art", "Set as Vertical Cover Art"}));
    EXPECT_EQ(shot->strokeColor().alpha(), 0);
    const SmartGalleryImage* vertical = main.at(2);
    EXPECT_TRUE(vertical->marks().star);
    EXPECT_EQ(vertical->strokeColor(), panel->palette().color(QPalette::Highlight));
    EXPECT_TRUE(main.at(3)->deleteBadge()->isVisible()) << "the user's own picture";

    // Set as main: stored marked, and the picture moves first with the star and the yellow outline.
    shot->contextMenu()->actions().at(0)->trigger();
    settle();
    EXPECT_EQ(game->coverURL(), Shot2 + "#custom");
    main = galleries->thumbnails(GalleryKind::Main);
    EXPECT_EQ(main.first(), shot) << "the same thumbnail, moved";
    EXPECT_EQ(shot->marks(), (GalleryThumbnailMarks{true, GalleryStroke::Yellow}));
    EXPECT_EQ(shot->strokeColor(), QColor(255, 204, 0));

    // Set as vertical from the main strip.
    main.last()->contextMenu()->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(game->verticalCoverURL(), custom + "#custom");
    EXPECT_EQ(galleries->thumbnails(GalleryKind::Vertical).first()->item().image, custom + "#custom");

    // A click opens the viewer on the strip at the thumbnail's place.
    QTest::mouseClick(galleries->thumbnails(GalleryKind::Main).at(1), Qt::LeftButton);
    settle();
    UnifiedImageGalleryView* viewer = openViewer(panel);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(panel->state().activeGalleryImages(), (QStringList{Shot2, Shot1, Igdb1, custom}));
    EXPECT_EQ(panel->state().selectedGalleryIndex(), 1);
    EXPECT_FALSE(panel->state().isGalleryVertical());
    EXPECT_EQ(viewer->counter()->text(), QStringLiteral("2 of 4"));
}

TEST_F(GalleriesViewTest, TheWheelScrollsAStripSidewaysUntilItsEnd)
{
    QStringList many;
    for (int i = 0; i < 8; ++i)
        many.append(QStringLiteral("https://shots.invalid/%1.jpg").arg(i));
    GameDetailsPanel* panel = open(many);
    auto* strip = galleriesOf(panel)->sectionWidget(GalleryKind::Main)->findChild<QScrollArea*>();
    QScrollBar* bar = strip->horizontalScrollBar();
    // Eight 160-point thumbnails are wider than the row, so the bar has room to move.
    ASSERT_GT(bar->maximum(), 0) << "eight thumbnails overflow the row";
    const auto wheel = [&](int steps) {
        // One wheel notch is 120 units; a downward vertical delta is sent straight to the
        // viewport, and the strip turns it into sideways scrolling.
        QWheelEvent event(QPointF(10, 10), strip->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip->viewport(), &event);
        // Accepted means the strip used the event; an unaccepted one goes on to the panel.
        return event.isAccepted();
    };

    EXPECT_TRUE(wheel(1));
    EXPECT_GT(bar->value(), 0);
    bar->setValue(bar->maximum());
    // At the maximum the strip lets further scrolling in that direction pass to the panel;
    // scrolling back is still taken.
    EXPECT_FALSE(wheel(1)) << "at its end the panel scrolls instead";
    EXPECT_TRUE(wheel(-1));
    EXPECT_LT(bar->value(), bar->maximum());
}

TEST_F(GalleriesViewTest, ThumbnailsLoadSmallOffTheUIThreadAndShowWhatFailed)
{
    const QString large = mediaPicture(QStringLiteral("Large.png"), {1600, 1200}, Qt::darkRed);
    const QString missing = MediaStore::referenceFor(QDir(mediaFolder()).filePath(QStringLiteral("Missing.png")));
    const struct
    {
        QString image;
        std::optional<Look> first;
        Look last;
    } cases[] = {
        {large, Look::Loading, Look::Picture},
        {missing, Look::Loading, Look::Failure},
        {missing + "#custom", Look::Loading, Look::Failure},
        {QStringLiteral("file://bad host/x.png"), std::nullopt, Look::Failure},
        {QStringLiteral("not a url"), Look::Placeholder, Look::Placeholder},
        {QStringLiteral("http://127.0.0.1:1/x.png"), Look::Placeholder, Look::Placeholder},
    };
    // A missing local file, with or without the marker, shows Loading and ends in Failure; a file
    // address with a host also fails, its first look unchecked; a non-URL and a web address that
    // cannot connect stay on Placeholder, though their phase still leaves Empty. In every case the
    // loaded URL is the text without the marker.
    for (const auto& c : cases) {
        // Item fields are id, image, custom flag and type; the last argument is the target size in
        // points.
        SmartGalleryImage thumbnail({c.image, c.image, true, CustomMediaType::Memory}, {}, {160, 90});
        thumbnail.show();
        // Nothing is read here: the result comes through the event loop.
        if (c.first) {
            // Checked right after show, before the event loop runs, so this is the look before any
            // result arrives.
            EXPECT_EQ(thumbnail.look(), *c.first) << c.image.toStdString();
        }
        ASSERT_TRUE(settled(&thumbnail)) << c.image.toStdString();
        EXPECT_EQ(thumbnail.look(), c.last) << c.image.toStdString();
        EXPECT_EQ(thumbnail.url(), withoutCoverMarker(c.image));
    }

    // Decoded to cover 160 × 90 points, aspect kept: not the 1600 × 1200 original.
    SmartGalleryImage thumbnail({large, large, true, CustomMediaType::Memory}, {}, {160, 90});
    thumbnail.show();
    ASSERT_TRUE(settled(&thumbnail));
    const qreal ratio = thumbnail.devicePixelRatioF();
    // To cover 160 × 90 with a 4 : 3 picture the width sets the scale: 1600 × 1200 becomes 160 ×
    // 120, then times the device pixel ratio rounded up, so 320 × 240 at ratio 2.
    EXPECT_EQ(thumbnail.image().size(), QSize(qCeil(160 * ratio), qCeil(120 * ratio)));
}

TEST_F(GalleriesViewTest, AStripDestroyedWhileItsPicturesDecodeIsLeftAlone)
{
    QStringList pictures;
    for (int i = 0; i < 6; ++i)
        pictures.append(mediaPicture(QStringLiteral("P%1.png").arg(i), {1600, 1200}, QColor::fromHsv(i * 50, 200, 200)));
    game->setCustomMemories(pictures);
    const auto state = makePanel(game, context.get());
    // Built straight on a panel state, with no parent and no host window.
    auto* galleries = new ImageGalleriesView(*state, nullptr);
    QSet<QString> pending;
    for (const SmartGalleryImage* thumbnail : galleries->thumbnails(GalleryKind::Memories)) {
        const qreal ratio = thumbnail->devicePixelRatioF();
        // The key repeats the thumbnail's request: its URL and 160 × 90 points in device pixels,
        // rounded up.
        pending.insert(BrindleImageCache::cacheKey(thumbnail->url().value(), QSize(qCeil(160 * ratio), qCeil(90 * ratio))));
    }
    // Six distinct keys, one per file, so each announcement can be ticked off.
    ASSERT_EQ(pending.size(), 6);
    QSignalSpy loaded(&BrindleImageCache::shared(), &BrindleImageCache::imageLoaded);

    galleries->show();
    // Deleted right after show while decoding is under way; the wait checks that the cache still
    // finishes and announces every key.
    delete galleries;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (const QList<QVariant>& announced : std::as_const(loaded))
            pending.remove(announced.at(0).toString());
        return pending.isEmpty();
    }, HangGuardMs));
}

TEST_F(GalleriesViewTest, TheViewerStepsWithTheArrowKeysAndNeverWraps)
{
    // Built directly from images, start index and vertical flag; a horizontal viewer opens at 900
    // × 600, a vertical one at 600 × 800.
    UnifiedImageGalleryView viewer({Shot1, Shot2, Igdb1}, 0, false);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer, HangGuardMs));
    EXPECT_EQ(viewer.size(), QSize(900, 600));
    // A disabled arrow is drawn grey at 30 percent opacity; an enabled one in the palette's
    // primary color at 75 percent.
    const QColor faint = SheetStyle::withOpacity(QColor(128, 128, 128), 0.3);

    EXPECT_FALSE(viewer.previousButton()->isEnabled());
    EXPECT_EQ(viewer.previousButton()->currentColor(), faint);
    // Left at the first picture leaves the selection where it is.
    QTest::keyClick(&viewer, Qt::Key_Left);
    EXPECT_EQ(viewer.position().selectedIndex, 0);

    QTest::keyClick(&viewer, Qt::Key_Right);
    EXPECT_EQ(viewer.position().selectedIndex, 1);
    EXPECT_EQ(viewer.counter()->text(), QStringLiteral("2 of 3"));
    EXPECT_EQ(viewer.previousButton()->currentColor(),
              SheetStyle::withOpacity(SheetStyle::primary(viewer.palette()), 0.75));
    EXPECT_EQ(viewer.picture()->url(), Shot2);

    QTest::keyClick(&viewer, Qt::Key_Right);
    QTest::keyClick(&viewer, Qt::Key_Right);
    // Two presses at the last picture leave it there.
    EXPECT_EQ(viewer.position().selectedIndex, 2) << "no wrap-around";
    EXPECT_FALSE(viewer.nextButton()->isEnabled());
    EXPECT_EQ(viewer.nextButton()->currentColor(), faint);
    QTest::keyClick(&viewer, Qt::Key_Left);
    EXPECT_EQ(viewer.position().selectedIndex, 1);

    UnifiedImageGalleryView single({Shot1}, 0, true);
    EXPECT_EQ(single.size(), QSize(600, 800));
    EXPECT_EQ(single.counter()->text(), QStringLiteral("1 of 1"));
    EXPECT_FALSE(single.previousButton()->isEnabled());
    EXPECT_FALSE(single.nextButton()->isEnabled());
}

// The arrows stand out on a light window as on a dark one, and Space neither closes the
// viewer nor presses a button.
TEST_F(GalleriesViewTest, TheViewersArrowsShowOnEitherPaletteAndSpaceDoesNothing)
{
    UnifiedImageGalleryView viewer({Shot1, Shot2}, 0, false);
    QSignalSpy main(&viewer, &UnifiedImageGalleryView::setMainCoverRequested);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer, HangGuardMs));
    EXPECT_EQ(QApplication::focusWidget(), &viewer);
    // The viewer itself has focus, so Space reaches it; it must neither close it, move the
    // selection nor emit setMainCoverRequested.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.position().selectedIndex, 0);
    EXPECT_EQ(main.size(), 0);

    for (const QColor& window : {QColor(236, 236, 236), QColor(30, 30, 30)}) {
        QPalette palette = viewer.palette();
        palette.setColor(QPalette::Window, window);
        // Text is dark on a light window and light on a dark one, as a theme would set it.
        palette.setColor(QPalette::WindowText, window.lightness() > 128 ? QColor(20, 20, 20) : QColor(235, 235, 235));
        viewer.setPalette(palette);
        const QImage shot = viewer.grab().toImage();
        const QRect arrow = viewer.nextButton()->geometry();
        // On the disk, above the chevron cut out of it.
        const QColor disk = shot.pixelColor((arrow.center() - QPoint(0, 12)) * shot.devicePixelRatio());
        // A lightness gap over 80 from the window means the disk stands out.
        EXPECT_GT(std::abs(disk.lightness() - window.lightness()), 80)
            << window.name().toStdString() << " arrow " << disk.name().toStdString();
    }
}

TEST_F(GalleriesViewTest, TheViewerHandsOnCoversAndShowsWhatCannotLoad)
{
    const QString missing = MediaStore::referenceFor(QDir(mediaFolder()).filePath(QStringLiteral("Gone.png")));
    UnifiedImageGalleryView viewer({missing + "#custom", QStringLiteral("http://127.0.0.1:1/x.png")}, 0, false);
    QSignalSpy main(&viewer, &UnifiedImageGalleryView::setMainCoverRequested);
    QSignalSpy vertical(&viewer, &UnifiedImageGalleryView::setVerticalCoverRequested);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer, HangGuardMs));

    // The marker is removed before loading, so the viewer asks for the plain file.
    EXPECT_EQ(viewer.picture()->url(), missing) << "loaded without the marker";
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.look() == UnifiedImageGalleryView::Look::Failure; }, HangGuardMs));
    EXPECT_TRUE(viewer.setMainButton()->isDefault());
    QTest::mouseClick(viewer.setMainButton(), Qt::LeftButton);
    QTest::mouseClick(viewer.setVerticalButton(), Qt::LeftButton);
    // The signals carry the raw text plus a marker, so an already marked picture gives two
    // markers.
    EXPECT_EQ(main.value(0).value(0).toString(), missing + "#custom#custom");
    EXPECT_EQ(vertical.value(0).value(0).toString(), missing + "#custom#custom");
    EXPECT_TRUE(viewer.isVisible()) << "stays open after a choice";

    // A web picture that fails keeps its progress indicator.
    viewer.showNext();
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.picture()->phase() == CachedAsyncImage::Phase::Failure; }, HangGuardMs));
    // A web picture that failed keeps the Progress look instead of Failure.
    EXPECT_EQ(viewer.look(), UnifiedImageGalleryView::Look::Progress);
}

TEST_F(GalleriesViewTest, ThePanelShowsTheViewerWhileItsStateSelectsAPicture)
{
    GameDetailsPanel* panel = open({Shot1, Shot2});
    GameDetailsPanelState& state = panel->state();

    // The cover header opens it this way too.
    state.openGalleryViewer({Shot1, Shot2}, 0, false);
    UnifiedImageGalleryView* viewer = openViewer(panel);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isModal());
    viewer->activateWindow();
    // Key clicks go to the active window, so the viewer must be active first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == viewer; }, HangGuardMs));
    QTest::keyClick(viewer, Qt::Key_Right);
    // Arrow keys in the viewer write back to the state's selected index.
    EXPECT_EQ(state.selectedGalleryIndex(), 1);

    // A choice reaches the game and leaves the viewer open.
    QTest::mouseClick(viewer->setMainButton(), Qt::LeftButton);
    // The click reaches the game through the presenter, stored with the marker as one undoable
    // turn.
    EXPECT_EQ(game->coverURL(), Shot2 + "#custom");
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Change Cover Art"));
    // The same viewer instance is still shown after the choice.
    EXPECT_EQ(openViewer(panel), viewer);

    QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
    settle();
    // Closing clears the selection, and with no selection the viewer hides.
    EXPECT_EQ(state.selectedGalleryIndex(), std::nullopt);
    EXPECT_EQ(openViewer(panel), nullptr);

    // Escape closes it too; another game closes it as well.
    state.openGalleryViewer({Shot1}, 0, true);
    // Escape clears the selection the same way.
    QTest::keyClick(openViewer(panel), Qt::Key_Escape);
    settle();
    EXPECT_EQ(state.selectedGalleryIndex(), std::nullopt);
    state.openGalleryViewer({Shot1}, 0, true);
    ASSERT_NE(openViewer(panel), nullptr);
    // A vertical strip gives the 600 × 800 viewer.
    EXPECT_EQ(openViewer(panel)->size(), QSize(600, 800));
    // Switching games closes the viewer.
    panel->setGame(other);
    settle();
    EXPECT_EQ(openViewer(panel), nullptr);
}
