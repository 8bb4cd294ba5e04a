/*
 * Tests a view that loads its image through a shared cache only once it is shown, and then moves
 * from Empty to Success or Failure. Each test writes PNG files into a temporary folder that the
 * cache may read from. It then shows the view and waits, under a hang guard, for the phase to
 * leave Empty. The tests check that a view with no URL fails without asking the cache, that a
 * repeated URL is served from the cache at once, that a later URL wins, and that a failure loads
 * again when the view is shown again.
 */
#include "support/hang_guard.h"
#include "support/solid_png.h"
#include "support/temp_dir.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/cached_async_image.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

using Phase = CachedAsyncImage::Phase;

class CachedAsyncImageTest : public ::testing::Test
{
protected:
    // The cache may read only from listed local folders, so the temporary folder is listed before
    // any file URL in it is loaded.
    CachedAsyncImageTest() { cache.setLocalFolders({dir.path()}); }

    // True once the phase leaves Empty; false if the hang guard runs out first, so a load that
    // never settles fails the assertion instead of hanging the run.
    bool settles() { return QTest::qWaitFor([this] { return view.phase() != Phase::Empty; }, HangGuardMs); }

    TempDir dir;
    BrindleImageCache cache;
    // Declared after the cache, so it is built after the cache and destroyed before it.
    CachedAsyncImage view{nullptr, &cache};
};

} // namespace

TEST_F(CachedAsyncImageTest, NoUrlFailsAtOnceWithoutARequest)
{
    view.show();
    EXPECT_EQ(view.phase(), Phase::Failure);
    ASSERT_TRUE(view.error());
    EXPECT_EQ(view.error()->kind, ImageLoadError::Kind::BadURL);
    EXPECT_EQ(cache.count(), 0);
}

TEST_F(CachedAsyncImageTest, LoadsWhenShownAndNotAgainOnceShown)
{
    view.setUrl(dir.writeUrl(QStringLiteral("red.png"), solidPng({6, 4}, Qt::red)));
    EXPECT_EQ(view.phase(), Phase::Empty); // nothing loads before the view is on screen
    EXPECT_EQ(cache.count(), 0);
    view.show();
    ASSERT_TRUE(settles());
    EXPECT_EQ(view.phase(), Phase::Success);
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::red));

    QSignalSpy phases(&view, &CachedAsyncImage::phaseChanged);
    view.hide();
    view.show();
    // Hiding a loaded view and showing it again emits no phase change, so no second load is
    // started.
    EXPECT_EQ(phases.count(), 0);

    // A second view of the same URL finds it in the cache at once.
    CachedAsyncImage second(nullptr, &cache);
    second.setUrl(view.url());
    second.show();
    EXPECT_EQ(second.phase(), Phase::Success);
}

TEST_F(CachedAsyncImageTest, ALaterUrlWinsAndTheEarlierOneIsStillCached)
{
    const QString first = dir.writeUrl(QStringLiteral("first.png"), solidPng({6, 4}, Qt::red));
    const QString second = dir.writeUrl(QStringLiteral("second.png"), solidPng({6, 4}, Qt::green));
    view.setUrl(first);
    view.show();
    view.setUrl(second);
    // Waits for both loads, not only the view's phase, so that the first URL's image has been
    // stored in the cache before it is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cache.isLoading(first) && !cache.isLoading(second); }, HangGuardMs));
    EXPECT_EQ(view.phase(), Phase::Success);
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_FALSE(cache.cachedImage(first).isNull());

    view.setUrl(first);
    EXPECT_EQ(view.phase(), Phase::Success); // straight from the cache, never empty
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(CachedAsyncImageTest, AFailureLoadsAgainWhenTheViewComesBack)
{
    const QString missing = QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png"))).toString();
    view.setUrl(missing);
    view.show();
    ASSERT_TRUE(settles());
    EXPECT_EQ(view.phase(), Phase::Failure);
    EXPECT_EQ(view.error()->kind, ImageLoadError::Kind::FileUnreadable);

    dir.write(QStringLiteral("missing.png"), solidPng({6, 4}, Qt::blue));
    view.hide();
    view.show();
    // Shown again after a failure, the view drops back to Empty and asks for the file anew.
    EXPECT_EQ(view.phase(), Phase::Empty);
    ASSERT_TRUE(settles());
    EXPECT_EQ(view.phase(), Phase::Success);
}
