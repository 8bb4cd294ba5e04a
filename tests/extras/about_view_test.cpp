#include "extras/about_link_button.h"
#include "extras/about_view.h"
#include "support/hang_guard.h"
#include "support/url_catcher.h"
#include "widgets/window_room.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace {

QAbstractButton* buttonNamed(QWidget& view, const QString& name)
{
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>())
        if (button->accessibleName() == name || button->text() == name)
            return button;
    return nullptr;
}

class AboutViewTest : public ::testing::Test
{
protected:
    AboutView view;
    QAbstractButton* icon = nullptr;

    void SetUp() override
    {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, HangGuardMs));
        icon = buttonNamed(view, QStringLiteral("Application icon"));
        ASSERT_TRUE(icon);
    }

    void tap(int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(icon, Qt::LeftButton);
    }

    // Whether the tap set off a spin, asked at once: on a slow machine a short spin may
    // be over before a wait ends.
    bool spinsAfterTap()
    {
        tap(1);
        return view.isIconSpinning();
    }

    void waitUntilStill()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!view.isIconSpinning() && !view.isIconBouncing() && view.iconRotation() == 0
                                     && view.iconScale() == 1.0, HangGuardMs);
    }
};

} // namespace

TEST_F(AboutViewTest, FourTapsDoNothingTheFifthSpinsAndRevealsTheTenthSpinsAgain)
{
    tap(3);
    EXPECT_FALSE(spinsAfterTap()) << "the fourth tap";
    EXPECT_EQ(view.iconTapCount(), 4);
    EXPECT_FALSE(view.showEasterEgg());
    EXPECT_TRUE(view.isIconBouncing()) << "every tap bounces the icon";

    EXPECT_TRUE(spinsAfterTap()) << "the fifth tap";
    EXPECT_TRUE(view.showEasterEgg());
    EXPECT_EQ(view.iconTapCount(), 0);
    waitUntilStill();
    EXPECT_DOUBLE_EQ(view.revealProgress(), 1.0);

    tap(3);
    EXPECT_FALSE(spinsAfterTap()) << "the ninth tap";
    EXPECT_TRUE(spinsAfterTap()) << "the tenth tap";
    EXPECT_TRUE(view.showEasterEgg()) << "the secret stays";
    waitUntilStill();
}

TEST_F(AboutViewTest, LinksOpenTheirAddressesAndTheCloseButtonCloses)
{
    EXPECT_FALSE(buttonNamed(view, QStringLiteral("Rate on the App Store"))) << "no app store here";
    {
        UrlCatcher catcher;
        for (const char* title : {"Visit Website", "Follow on Socials"}) {
            QAbstractButton* link = buttonNamed(view, QString::fromUtf8(title));
            ASSERT_TRUE(link) << title;
            QTest::mouseClick(link, Qt::LeftButton);
        }
        EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(AboutView::websiteURL), QUrl(AboutView::twitterURL)}));
        EXPECT_TRUE(view.linkProblem().isEmpty());
    }

    // With nothing to take the link, the view says so.
    QTest::mouseClick(buttonNamed(view, QStringLiteral("Visit Website")), Qt::LeftButton);
    EXPECT_EQ(view.linkProblem(), AboutView::websiteURL + " could not be opened: no web browser took the link.");
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("linkProblem"))->isVisible());

    QTest::mouseClick(buttonNamed(view, QStringLiteral("Close")), Qt::LeftButton);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(AboutViewTest, ALinkRowFillsWhileHoveredAndEmptiesAfter)
{
    auto* link = qobject_cast<AboutLinkButton*>(buttonNamed(view, QStringLiteral("Visit Website")));
    ASSERT_TRUE(link);
    const QPointF inside(link->rect().center());
    QEnterEvent enter(inside, link->mapTo(&view, inside), link->mapToGlobal(inside));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->isHovering());
    QTRY_COMPARE_WITH_TIMEOUT(link->hoverProgress(), 1.0, HangGuardMs);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->isHovering());
    QTRY_COMPARE_WITH_TIMEOUT(link->hoverProgress(), 0.0, HangGuardMs);
}

TEST_F(AboutViewTest, EscapeClosesTheWindow)
{
    view.activateWindow();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
}

// The window on a screen lower than itself (380 x 300 of room): its content scrolls.
// The application has an icon to show, a red square.
class AboutViewFitted : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QPixmap red(100, 100);
        red.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(red));
        view = std::make_unique<AboutView>();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), HangGuardMs));
    }

    void TearDown() override { QApplication::setWindowIcon(QIcon()); }

    WindowShowWatcher fitter{[](QWidget& shown) { fitWindowInto(shown, QSize(380, 300)); }};
    std::unique_ptr<AboutView> view;
};

// The icon, with its shadow, moves with the texts beside it rather than staying painted
// over them.
TEST_F(AboutViewFitted, TheIconScrollsWithTheContent)
{
    auto* scroll = view->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // The window as shown, its own painting and all, where the content scrolls.
    const QRect viewport(scroll->viewport()->mapTo(view.get(), QPoint()), scroll->viewport()->size());
    const int step = 60;
    const QImage before = view->grab(viewport).toImage();
    scroll->verticalScrollBar()->setValue(step);
    QCoreApplication::processEvents();
    const QImage after = view->grab(viewport).toImage();

    // Everything shown moved up by the step, the icon included.
    const int shift = qRound(step * view->devicePixelRatioF());
    const QRect kept(0, 0, before.width(), before.height() - shift);
    EXPECT_EQ(after.copy(kept), before.copy(kept.translated(0, shift)));
}

// A link that cannot be opened still says so beneath the links.
TEST_F(AboutViewFitted, ALinkThatCannotOpenSaysSo)
{
    QTest::mouseClick(buttonNamed(*view, QStringLiteral("Visit Website")), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* problem = view->findChild<QWidget*>(QStringLiteral("linkProblem"));
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->isVisible());
    // Placed by the layout beneath the links, not left where no layout put it.
    QWidget* socials = buttonNamed(*view, QStringLiteral("Follow on Socials"));
    EXPECT_GT(problem->geometry().top(), socials->geometry().bottom());
    EXPECT_EQ(problem->geometry().center().x(), socials->geometry().center().x());
}
