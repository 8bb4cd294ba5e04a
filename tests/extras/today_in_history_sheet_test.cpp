/*
 * Tests TodayInHistorySheet, the dialog that shows, for the current calendar day, library games
 * released on that day in earlier years, console launches, facts, an empty-day picture, a
 * show-on-launch checkbox and a button for another fact. The fixture builds each sheet as a
 * top-level window. Its idea of now comes from a lambda returning the member today, set to 9:30 on
 * the chosen day, and it loads covers through the fixture's BrindleImageCache. Games go into the
 * fixture's store through released(), and the tests call endTurn() before checking that the sheet
 * has followed them. Widgets are found by object name, or by reading every visible non-empty
 * label, so the tests depend on those names.
 */
#include "extras/anniversary_grid.h"
#include "extras/empty_day_picture.h"
#include "extras/fun_facts.h"
#include "extras/today_in_history_sheet.h"
#include "mainwindow/window_state_fixture.h"
#include "model/game.h"
#include "support/default_locale.h"
#include "support/hang_guard.h"
#include "support/solid_png.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/window_room.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

// The three texts each section shows when it has nothing for the day; they are compared exactly,
// so a change of wording must be made here as well.
const QString LibraryEmpty =
    QStringLiteral("None of your games were released on this day. Maybe you should check out the Steam Summer Sale");
const QString LaunchesEmpty = QStringLiteral("No major consoles launched on this day. Go tell your cat... pssspspspspspss");
const QString FactsEmpty = QStringLiteral("A quiet day in gaming history! No major industry milestones recorded for this "
                                          "exact date. Maybe everyone was hungover?");

class TodayInHistorySheetTest : public WindowStateTest
{
protected:
    // A sheet showing the given local day.
    std::unique_ptr<TodayInHistorySheet> sheetOn(QDate day)
    {
        // The lambda below reads this member each time it is called, so the sheet's day is
        // whatever today holds when it asks.
        today = QDateTime(day, QTime(9, 30));
        // The table's first fact is the starting fact, which the another-fact test checks; the
        // null parent makes the sheet its own window.
        auto sheet = std::make_unique<TodayInHistorySheet>(*state, funFacts().first(), nullptr,
                                                           [this] { return today; }, &cache);
        sheet->show();
        return sheet;
    }

    Game* released(const QString& title, QDate day, const QString& cover = {})
    {
        // The column is made for the first game only, so every game of a test lands in the same
        // Backlog column.
        if (!column)
            column = addColumn(*context, QStringLiteral("Backlog"));
        Game* game = addGame(*context, column, title);
        game->setReleaseDate(day.startOfDay());
        game->setCoverURL(cover);
        return game;
    }

    // The texts of a sheet's visible labels, in the order they stand.
    static QStringList shownTexts(QWidget& sheet, const QString& rowName = {})
    {
        QStringList texts;
        for (QLabel* label : sheet.findChildren<QLabel*>()) {
            // With no row name every label counts; with one, only labels whose direct parent
            // carries that object name, so one row kind's texts are read without the rest of the
            // sheet.
            const bool inRow = rowName.isEmpty() || (label->parentWidget() && label->parentWidget()->objectName() == rowName);
            // isVisibleTo judges visibility relative to the sheet, which holds even before the
            // window is exposed; labels with empty text are skipped.
            if (inRow && label->isVisibleTo(&sheet) && !label->text().isEmpty())
                texts << label->text();
        }
        return texts;
    }

    static bool shows(QWidget& sheet, const QString& name)
    {
        QWidget* child = sheet.findChild<QWidget*>(name);
        // findChild searches all descendants and takes the first with that name; a missing child
        // counts as not shown.
        return child && child->isVisibleTo(&sheet);
    }

    QDateTime today;
    BrindleImageCache cache;
    BoardColumn* column = nullptr;
};

} // namespace

TEST_F(TodayInHistorySheetTest, AnEmptyDayShowsTheThreeTextsAndThePicture)
{
    // 15 March 2025 has no launch and no fact, as the expectations below show, and the library
    // starts with no games.
    auto sheet = sheetOn(QDate(2025, 3, 15));
    EXPECT_EQ(sheet->size(), TodayInHistorySheet::SheetSize);
    const QStringList texts = shownTexts(*sheet);
    for (const QString& text : {LibraryEmpty, LaunchesEmpty, FactsEmpty})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_TRUE(shows(*sheet, QStringLiteral("emptyDayPicture")));
    EXPECT_FALSE(shows(*sheet, QStringLiteral("anniversaryGrid")));
    // Rows exist only for entries, so an empty section leaves no rows at all rather than hidden
    // ones.
    EXPECT_TRUE(sheet->findChildren<QWidget*>(QStringLiteral("launchRow")).isEmpty());
    EXPECT_TRUE(sheet->findChildren<QWidget*>(QStringLiteral("factRow")).isEmpty());

    // The picture sits on the content's bottom-leading corner and lets clicks through.
    auto* picture = sheet->findChild<QWidget*>(QStringLiteral("emptyDayPicture"));
    auto* content = sheet->findChild<QWidget*>(QStringLiteral("historyContent"));
    EXPECT_TRUE(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(picture->geometry().intersects(content->geometry()));
    // The picture's left edge lies at or left of the content's, that is on its leading side in
    // this left-to-right layout.
    EXPECT_LE(picture->geometry().left(), content->geometry().left());
}

// The picture stands still over the content's bottom corner while the text scrolls under
// it: at every height the sheet can take (the screens of 1920 x 1080 at scale 2, 1024 x
// 600, 1366 x 768 at scale 2, 1280 x 800 at 1.5, each less a title bar, and every height
// between), it shows only where it meets no text, wherever the content is scrolled to. At
// the sheet's own size it shows.
TEST_F(TodayInHistorySheetTest, ThePictureNeverStandsOverText)
{
    // A fixed US English locale keeps text widths and the date's wording the same on every
    // machine.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    QList<QSize> rooms{{960, 540}, {1024, 600}, {683, 384}, {853, 533}};
    for (QSize& room : rooms)
        room.rheight() -= 30;
    // Heights 300 to 840 in steps of 20 add 28 more rooms, each 960 wide.
    for (int height = 300; height <= 840; height += 20)
        rooms.append(QSize(960, height));
    for (const QSize& room : rooms) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(room.width()).arg(room.height()).toStdString());
        // The watcher is handed fitWindowInto for this room; the check that the sheet is no taller
        // than the room confirms it took effect.
        WindowShowWatcher fitter([room](QWidget& shown) { fitWindowInto(shown, room); });
        auto sheet = sheetOn(QDate(2025, 3, 15));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get(), HangGuardMs));
        ASSERT_LE(sheet->height(), room.height());
        auto* picture = sheet->findChild<EmptyDayPicture*>();
        // Only at the full sheet height must the picture show; at smaller heights it may be
        // hidden, and the loop below then skips it.
        if (sheet->height() == TodayInHistorySheet::SheetSize.height()) {
            EXPECT_TRUE(picture->isVisible());
        }
        auto* content = sheet->findChild<QScrollArea*>(QStringLiteral("historyContent"));
        // The top and the bottom of the scroll range are the two extremes at which text passes
        // under the fixed picture.
        for (const int scrolled : {0, content->verticalScrollBar()->maximum()}) {
            content->verticalScrollBar()->setValue(scrolled);
            // Processing events lets the scroll and any resulting layout or visibility change take
            // effect before anything is measured.
            QCoreApplication::processEvents();
            if (!picture->isVisible())
                continue;
            // pictureFrame is in the picture's own coordinates, so its corner is mapped to global
            // to compare with the texts.
            const QRect pictureArea(picture->mapToGlobal(picture->pictureFrame().topLeft()),
                                    picture->pictureFrame().size());
            QList<QWidget*> texts;
            for (QLabel* label : sheet->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label;
            // Buttons carry their own text and must stay clear of the picture too.
            for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>())
                texts << button;
            int checked = 0;
            for (QWidget* text : texts) {
                if (!text->isVisible())
                    continue;
                // What shows of it: the part inside the scrolled content's window.
                QRect shown(text->mapToGlobal(QPoint()), text->size());
                // A widget inside the scroll area shows only where it meets the viewport; one
                // scrolled wholly out gives an empty rectangle, which intersects nothing.
                if (content->isAncestorOf(text))
                    shown &= QRect(content->viewport()->mapToGlobal(QPoint()), content->viewport()->size());
                EXPECT_FALSE(pictureArea.intersects(shown)) << text->property("text").toString().toStdString();
                ++checked;
            }
            // At least six texts must be compared at each scroll position, so the check cannot
            // pass by finding nothing visible.
            EXPECT_GE(checked, 6);
        }
    }
}

// 23 July: a launch and three facts, in their order; with no game the library says so
// and the picture stays away.
TEST_F(TodayInHistorySheetTest, ADayWithALaunchAndFactsListsThem)
{
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    auto sheet = sheetOn(QDate(2025, 7, 23));
    // The date heading has no year and follows the US English pattern set above.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("historyDate"))->text(), QStringLiteral("July 23"));
    const QList<QWidget*> launches = sheet->findChildren<QWidget*>(QStringLiteral("launchRow"));
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(shownTexts(*sheet, QStringLiteral("launchRow")),
              (QStringList{"Commodore / Amiga", "Released 40 years ago today!"}));
    const QStringList facts = shownTexts(*sheet, QStringLiteral("factRow"));
    ASSERT_EQ(facts.size(), 3);
    // The facts keep their stored order, so the second one is known.
    EXPECT_EQ(facts[1], QStringLiteral("In 2001, Max Payne was released, introducing 'bullet time' to video games."));
    EXPECT_TRUE(shows(*sheet, QStringLiteral("libraryEmptyText")));
    EXPECT_FALSE(shows(*sheet, QStringLiteral("launchesEmptyText")));
    EXPECT_FALSE(shows(*sheet, QStringLiteral("factsEmptyText")));
    EXPECT_FALSE(shows(*sheet, QStringLiteral("emptyDayPicture")));
}

// The library follows the store while the sheet is open: games alone keep the picture away
// and leave the other two sections' texts.
TEST_F(TodayInHistorySheetTest, GamesOfTheDayFollowTheLibraryAndKeepThePictureAway)
{
    auto sheet = sheetOn(QDate(2025, 3, 15));
    // Released on 15 March 2020, five years before the sheet's day, so its card reads 5 years.
    Game* game = released(QStringLiteral("Spring Fling"), QDate(2020, 3, 15));
    // A game released on the sheet's own day has no anniversary yet and gets no card.
    released(QStringLiteral("Too New"), QDate(2025, 3, 15));
    endTurn();

    auto* grid = sheet->findChild<AnniversaryGrid*>();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->cards().size(), 1);
    EXPECT_EQ(grid->cards()[0].title, QStringLiteral("Spring Fling"));
    EXPECT_EQ(grid->cards()[0].years, 5);
    EXPECT_TRUE(shows(*sheet, QStringLiteral("anniversaryGrid")));
    EXPECT_FALSE(shows(*sheet, QStringLiteral("libraryEmptyText")));
    EXPECT_TRUE(shows(*sheet, QStringLiteral("launchesEmptyText")));
    EXPECT_TRUE(shows(*sheet, QStringLiteral("factsEmptyText")));
    EXPECT_FALSE(shows(*sheet, QStringLiteral("emptyDayPicture")));

    game->setTitle(QStringLiteral("Spring Fling Remastered"));
    endTurn();
    // The renamed game's card takes the new title, since the grid follows the store while the
    // sheet is open.
    EXPECT_EQ(grid->cards()[0].title, QStringLiteral("Spring Fling Remastered"));

    context->remove(game);
    endTurn();
    // Removing the game empties the grid and brings back both the library's empty text and the
    // picture.
    EXPECT_TRUE(grid->cards().isEmpty());
    EXPECT_TRUE(shows(*sheet, QStringLiteral("libraryEmptyText")));
    EXPECT_TRUE(shows(*sheet, QStringLiteral("emptyDayPicture")));
}

// An empty vertical cover counts as absent: the main cover shows, without its marker.
// A cover that cannot load keeps the placeholder and is not asked for again.
TEST_F(TodayInHistorySheetTest, CardsLoadTheirCoverAndKeepThePlaceholderWhenItFails)
{
    const QString wide = store.writeUrl(QStringLiteral("wide.png"), solidPng({40, 20}, Qt::red));
    // The card's coverURL, checked below, equals the plain URL, so the suffix is dropped when the
    // card is built.
    Game* main = released(QStringLiteral("Main cover"), QDate(2020, 3, 15), wide + QStringLiteral("#custom"));
    main->setVerticalCoverURL(QString());
    released(QStringLiteral("Missing cover"), QDate(2021, 3, 15),
             QUrl::fromLocalFile(store.filePath(QStringLiteral("gone.png"))).toString());
    endTurn();
    // The folders are set and the spy created before the sheet opens, so both are in place when
    // loading begins and no failure goes uncounted.
    cache.setLocalFolders({store.path()});
    QSignalSpy failed(&cache, &BrindleImageCache::imageFailed);
    auto sheet = sheetOn(QDate(2025, 3, 15));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get(), HangGuardMs));

    auto* grid = sheet->findChild<AnniversaryGrid*>();
    ASSERT_EQ(grid->cards().size(), 2);
    EXPECT_EQ(grid->cards()[0].coverURL, wide);
    // Waits until the first card shows its cover and the missing cover has failed exactly once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->showsCover(0) && failed.count() == 1; }, HangGuardMs));
    EXPECT_FALSE(grid->showsCover(1));
    // The wide cover is shorter than the placeholder beside it.
    const QList<QRectF> cards = grid->cardRects(grid->width());
    // The 40 x 20 image is wider than tall, so its card comes out shorter than the placeholder
    // card.
    EXPECT_LT(cards[0].height(), cards[1].height());

    grid->repaint();
    QCoreApplication::processEvents();
    // A repaint must not ask for the failed cover again: the failure count stays at one and the
    // placeholder stays.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(grid->showsCover(1));
}

TEST_F(TodayInHistorySheetTest, TheCheckboxWritesTheSettingAtOnce)
{
    auto sheet = sheetOn(QDate(2025, 3, 15));
    auto* checkbox = sheet->findChild<QCheckBox*>(QStringLiteral("showOnLaunch"));
    ASSERT_TRUE(checkbox);
    // The checkbox starts ticked when no setting has been stored.
    EXPECT_TRUE(checkbox->isChecked()); // on by default
    checkbox->click();
    // QSettings() with no arguments reads the application's default store, which the click has
    // already written, without the sheet closing.
    EXPECT_FALSE(QSettings().value(QStringLiteral("showHistoryOnStartup")).toBool());
    checkbox->click();
    EXPECT_TRUE(QSettings().value(QStringLiteral("showHistoryOnStartup")).toBool());
}

TEST_F(TodayInHistorySheetTest, AnotherFactComesFromTheTableAndReturnCloses)
{
    auto sheet = sheetOn(QDate(2025, 7, 23));
    EXPECT_EQ(sheet->funFact(), funFacts().first());
    auto* another = sheet->findChild<QAbstractButton*>(QStringLiteral("anotherFactButton"));
    ASSERT_TRUE(another);
    EXPECT_EQ(another->toolTip(), QStringLiteral("Show another fact"));
    QSet<QString> shown;
    // Twenty clicks give the random pick room to land on more than one fact; every result must
    // still come from the table.
    for (int click = 0; click < 20; ++click) {
        QTest::mouseClick(another, Qt::LeftButton);
        EXPECT_TRUE(funFacts().contains(sheet->funFact()));
        shown.insert(sheet->funFact());
    }
    EXPECT_GT(shown.size(), 1);

    // Return presses "Done", also from the checkbox.
    sheet->findChild<QCheckBox*>(QStringLiteral("showOnLaunch"))->setFocus();
    QSignalSpy accepted(sheet.get(), &QDialog::accepted);
    // Return presses the default button even with focus on the checkbox; that emits accepted once
    // and hides the sheet.
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(sheet->isVisible());
}
