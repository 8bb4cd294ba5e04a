#include "game_show_fixture.h"
#include "gameshow/wheel_of_destiny.h"
#include "gameshow/wheel_of_destiny_view.h"
#include "model/game.h"
#include "support/hang_guard.h"
#include "support/saved_grab.h"
#include "support/solid_png.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/frame_ticker.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QUrl>

namespace {

// The wheel in a window of its own, on the fixture's managers and test clock. Pictures
// of the user's own may come from `folder`.
class WheelOfDestinyViewTest : public GameShowFixture
{
protected:
    void SetUp() override
    {
        GameShowFixture::SetUp();
        BrindleImageCache::shared().setLocalFolders({folder.path()});
    }

    void TearDown() override
    {
        BrindleImageCache::shared().setLocalFolders({});
        GameShowFixture::TearDown();
    }

    // By default in a window with the room for the whole scene at its full size.
    std::unique_ptr<WheelOfDestinyView> showWheel(const QList<Game*>& contenders, QSize size = {1440, 1000})
    {
        music().startMusic();
        auto view = std::make_unique<WheelOfDestinyView>(contenders, music(), sounds(), random, clock);
        view->resize(size);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get(), HangGuardMs));
        return view;
    }

    static void click(QWidget& view, const QRectF& target)
    {
        ASSERT_FALSE(target.isEmpty());
        QTest::mouseClick(&view, Qt::LeftButton, {}, target.center().toPoint());
    }

    static QRectF buttonRect(const WheelOfDestinyView& view, WinnerCard::Button button)
    {
        return view.card() ? view.stageFit().toWindow(view.card()->buttonRect(button)) : QRectF();
    }

    // Spins until the card shows a game (`wantGame`) or an empty slot, the card in place.
    static void spinUntil(WheelOfDestinyView& view, TestClock& clock, bool wantGame)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            view.wheel().spin();
            clock.advance(WheelOfDestiny::RevealAt + 2);
            if ((view.wheel().winner() != nullptr) == wantGame)
                return;
            view.wheel().spinAgain();
            clock.advance(2);
        }
        FAIL() << "no such slot came up";
    }

    // A cover picture in the folder pictures may come from.
    QString writeCover(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName()).toString();
    }

    TempDir folder;
    QRandomGenerator random{7};
};

} // namespace

TEST_F(WheelOfDestinyViewTest, SpinIsPressedAndAnEmptySlotCanBeSpunAgain)
{
    const auto view = showWheel(QList<Game*>(8, nullptr));
    EXPECT_TRUE(view->frames()->isTicking());
    const QRectF spin = view->spinButtonRect();
    EXPECT_NEAR(spin.right(), 1440 - 40, 1);
    EXPECT_NEAR(spin.bottom(), 1000 - 40, 1);
    click(*view, spin);
    EXPECT_TRUE(view->wheel().isSpinning());
    EXPECT_TRUE(view->spinButtonRect().isEmpty());
    click(*view, spin); // "SPIN" is gone while the wheel turns
    const double target = view->wheel().rotationTarget();

    clock.advance(WheelOfDestiny::RevealAt);
    ASSERT_TRUE(view->card());
    EXPECT_FALSE(view->card()->isGame());
    EXPECT_EQ(view->card()->primaryTitle(), QStringLiteral("SPIN AGAIN"));
    EXPECT_EQ(view->wheel().rotationTarget(), target);
    clock.advance(2);
    click(*view, buttonRect(*view, WinnerCard::Button::Primary));
    EXPECT_FALSE(view->wheel().showsWinner());
    clock.advance(2);
    EXPECT_EQ(view->spinButtonRect(), spin);

    int rejected = 0;
    QObject::connect(&view->wheel(), &WheelOfDestiny::rejected, [&] { ++rejected; });
    click(*view, spin);
    clock.advance(WheelOfDestiny::RevealAt + 2);
    click(*view, buttonRect(*view, WinnerCard::Button::Reject));
    EXPECT_EQ(rejected, 1);

    view->hide();
    EXPECT_FALSE(view->frames()->isTicking());
}

TEST_F(WheelOfDestinyViewTest, AGamesCardLoadsItsCoverPastTheSharedCacheAndIsAccepted)
{
    const QString cover = writeCover(QStringLiteral("tall.png"), solidPng(QSize(300, 600), Qt::darkGreen));
    QList<Game*> games = addBacklog(8);
    for (Game* game : games) {
        game->setCoverURL(QStringLiteral("https://covers.invalid/main.jpg"));
        game->setVerticalCoverURL(cover);
    }
    const auto view = showWheel(games);
    view->wheel().spin();
    clock.advance(WheelOfDestiny::RevealAt + 2);
    ASSERT_TRUE(view->card() && view->card()->isGame());
    EXPECT_EQ(view->card()->coverRect().size(), WinnerCard::PlaceholderSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->cover().isNull(); }, HangGuardMs));
    EXPECT_EQ(view->card()->coverRect().size(), QSizeF(140, 280));
    EXPECT_TRUE(BrindleImageCache::shared().cachedImage(cover).isNull());

    Game* accepted = nullptr;
    QObject::connect(&view->wheel(), &WheelOfDestiny::accepted, [&](Game* game) { accepted = game; });
    click(*view, buttonRect(*view, WinnerCard::Button::Primary));
    EXPECT_EQ(accepted, view->wheel().winner());
    EXPECT_TRUE(games.contains(accepted));
}

TEST_F(WheelOfDestinyViewTest, ACoverOutsideTheOwnFoldersShowsThePlaceholder)
{
    TempDir elsewhere;
    QFile file(elsewhere.filePath(QStringLiteral("cover.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(solidPng(QSize(300, 600), Qt::red));
    file.close();
    QList<Game*> games = addBacklog(8);
    for (Game* game : games)
        game->setCoverURL(QUrl::fromLocalFile(file.fileName()).toString());
    const auto view = showWheel(games);
    spinUntil(*view, clock, true);
    QTest::qWait(200);
    EXPECT_TRUE(view->cover().isNull());
    ASSERT_TRUE(view->card());
    EXPECT_EQ(view->card()->coverRect().size(), WinnerCard::PlaceholderSize);
}

// At a fractional scale a window's last pixels lie partly outside its last point: the
// curtain's pixels stayed there along the right edge. The stage paints every pixel of
// its window, with the wheel and with the card: what lies under it never shows. (Also
// run at scale 1.5, where 853 × 533 points are 1280 × 800 pixels.)
TEST_F(WheelOfDestinyViewTest, TheStagePaintsEveryPixelOfItsWindow)
{
    // A window of a colour of its own, out to its last pixels whole.
    struct Under : QWidget
    {
        QColor colour;
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect().adjusted(0, 0, 1, 1), colour); }
    };
    Under window;
    window.resize(853, 533);
    music().startMusic();
    auto* view = new WheelOfDestinyView(QList<Game*>(8, nullptr), music(), sounds(), random, clock, &window);
    view->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));

    // A pixel that nothing painted stays transparent; one the stage painted only in part
    // shows the window's colour through.
    const auto grabOver = [&](const QColor& colour) {
        window.colour = colour;
        return window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto expectOnlyTheStage = [&](const char* when) {
        const QImage overRed = grabOver(Qt::red);
        const QImage overGreen = grabOver(Qt::green);
        ASSERT_EQ(overRed.size(), overGreen.size());
        const int right = overRed.width() - 1, bottom = overRed.height() - 1;
        int lastColumn = 0, lastRow = 0, elsewhere = 0;
        for (int y = 0; y <= bottom; ++y) {
            for (int x = 0; x <= right; ++x) {
                const QRgb pixel = overRed.pixel(x, y);
                if (qAlpha(pixel) == 255 && pixel == overGreen.pixel(x, y))
                    continue;
                (x == right ? lastColumn : y == bottom ? lastRow : elsewhere) += 1;
            }
        }
        EXPECT_EQ(lastColumn, 0) << when << ", " << overRed.width() << " pixels wide";
        EXPECT_EQ(lastRow, 0) << when << ", " << overRed.height() << " pixels high";
        EXPECT_EQ(elsewhere, 0) << when;
    };
    expectOnlyTheStage("the wheel");
    view->wheel().spin();
    clock.advance(WheelOfDestiny::RevealAt + 2);
    ASSERT_TRUE(view->card());
    expectOnlyTheStage("the card");
}

// Pictures of the wheel for looking at, written only when BRINDLEMOOR_GRAB_DIR names a
// folder: `BRINDLEMOOR_GRAB_DIR=/tmp/shots ./test_gameshow_ui --gtest_filter='*Shots*'`.
TEST_F(WheelOfDestinyViewTest, Shots)
{
    if (!qEnvironmentVariableIsSet("BRINDLEMOOR_GRAB_DIR"))
        GTEST_SKIP() << "BRINDLEMOOR_GRAB_DIR names no folder";
    const auto save = [](QWidget& view, const QString& name) { saveGrab(view.grab().toImage(), name); };

    // A cover of the kind a web service gives: a tall picture with a title on it.
    QImage art(600, 900, QImage::Format_ARGB32);
    {
        QPainter painter(&art);
        QLinearGradient sky(0, 0, 0, 900);
        sky.setColorAt(0, QColor(20, 40, 90));
        sky.setColorAt(1, QColor(200, 90, 40));
        painter.fillRect(art.rect(), sky);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(70);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(art.rect().adjusted(0, 80, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("HOLLOW\nKNIGHT"));
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        art.save(&buffer, "PNG");
    }
    const QString cover = writeCover(QStringLiteral("hollow.png"), bytes);

    BoardColumn* column = addColumn(ColumnCategory::Backlog);
    const QStringList titles{QStringLiteral("Hollow Knight"),
                             QStringLiteral("The Legend of Zelda: Tears of the Kingdom"), QStringLiteral("Celeste")};
    QList<Game*> contenders;
    for (const QString& title : titles) {
        contenders.append(addGame(column, [&](Game& game) {
            game.setTitle(title);
            game.setVerticalCoverURL(cover);
        }));
    }
    contenders.append(QList<Game*>(5, nullptr));

    const auto view = showWheel(contenders);
    save(*view, QStringLiteral("wheel-idle"));
    view->wheel().spin();
    clock.advance(1.2);
    save(*view, QStringLiteral("wheel-mid-spin"));
    clock.advance(WheelOfDestiny::RevealAt);

    view->wheel().spinAgain();
    clock.advance(2);
    spinUntil(*view, clock, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->cover().isNull(); }, HangGuardMs));
    save(*view, QStringLiteral("wheel-card-game"));
    view->wheel().reject();
    spinUntil(*view, clock, false);
    save(*view, QStringLiteral("wheel-card-empty-slot"));
}
