/*
 * Tests the image cache against a fake HTTP server, a temporary folder and a test clock. Each test
 * gets a fresh fixture whose cache may read only the temporary folder, asks for URLs with request,
 * and then either reads the returned Lookup (a hit, a remembered or immediate error, or a load in
 * progress) or waits in waitFor for the imageLoaded or imageFailed signal carrying the same key.
 * The tests pin down the following behaviours: sharing of loads per key, error kinds, the failure
 * memory, decode sizes, the local folder rules, size limits, and eviction by count and byte
 * budget.
 */
#include "support/fake_http_server.h"
#include "support/hang_guard.h"
#include "support/solid_png.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"
#include "widgets/brindle_image_cache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Defaults give the 4 × 3 red picture whose size and first pixel the hit checks compare against.
QByteArray png(int width = 4, int height = 3, QColor color = Qt::red)
{
    return solidPng(QSize(width, height), color);
}

// Lets a test send real picture bytes under any status; the 418 case shows such an answer still
// loads, so the body decides success, not the status.
FakeResponse pngResponse(int status = 200)
{
    return FakeResponse{status, png(), {{"Content-Type", "image/png"}}, FakeResponse::Delivery::Answer, {}};
}

// Members are built in declaration order, so the folder and server exist before the constructor
// body hands the folder to the cache, and the cache is destroyed first.
class ImageCacheTest : public ::testing::Test
{
protected:
    QString remote(const QString& path) const { return server.baseUrl() + path; }

    // Waits for the result of one URL; true when it loaded.
    bool waitFor(BrindleImageCache& cache, const QString& url, ImageLoadError* error = nullptr)
    {
        // Both handlers filter on the key, because other loads may finish meanwhile; only a load
        // sets loaded, so a failure ends the wait with false.
        bool done = false, loaded = false;
        const auto onLoaded = QObject::connect(&cache, &BrindleImageCache::imageLoaded, [&](const QString& u) {
            if (u == url)
                done = loaded = true;
        });
        const auto onFailed = QObject::connect(&cache, &BrindleImageCache::imageFailed,
                                               [&](const QString& u, const ImageLoadError& e) {
                                                   if (u != url)
                                                       return;
                                                   done = true;
                                                   if (error)
                                                       *error = e;
                                               });
        // Spins the event loop until a matching signal arrives, or until HangGuardMs passes, in
        // which case finished is false and loaded stays false.
        const bool finished = QTest::qWaitFor([&] { return done; }, HangGuardMs);
        // The handlers capture this frame's locals by reference, so they must be disconnected
        // before returning or a later signal would write to dead stack memory.
        QObject::disconnect(onLoaded);
        QObject::disconnect(onFailed);
        EXPECT_TRUE(finished) << url.toStdString();
        return loaded;
    }

    // Insists the URL starts a load rather than failing at once, then that the load fails; if no
    // failure arrives the default-constructed error is returned and the expectations record the
    // miss.
    ImageLoadError failureOf(const QString& url)
    {
        EXPECT_TRUE(cache.request(url).isLoading()) << url.toStdString();
        ImageLoadError error;
        EXPECT_FALSE(waitFor(cache, url, &error)) << url.toStdString();
        return error;
    }

    // Tests that need other folders call setLocalFolders again, which replaces this list.
    ImageCacheTest() { cache.setLocalFolders({dir.path()}); }

    TempDir dir;
    FakeHttpServer server;
    BrindleImageCache cache;
};

} // namespace

// Two requests for one key share one download and one imageLoaded signal, and a later request is
// answered from memory with no new request.
TEST_F(ImageCacheTest, TwoRowsShareOneRequestAndAHitSendsNone)
{
    server.route(QStringLiteral("/cover.png"), pngResponse());
    const QString url = remote(QStringLiteral("/cover.png"));
    QSignalSpy loaded(&cache, &BrindleImageCache::imageLoaded);

    EXPECT_TRUE(cache.request(url).isLoading());
    EXPECT_TRUE(cache.request(url).isLoading()); // joins the running load
    ASSERT_TRUE(waitFor(cache, url));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(server.requests(QStringLiteral("/cover.png")).size(), 1);

    // A hit hands the picture back inside the call, with no signal.
    const BrindleImageCache::Lookup hit = cache.request(url);
    ASSERT_FALSE(hit.image.isNull());
    EXPECT_EQ(hit.image.size(), QSize(4, 3));
    EXPECT_EQ(hit.image.pixelColor(0, 0), QColor(Qt::red));
    // Gives any stray request or signal time to arrive before the counts are checked again.
    QTest::qWait(50);
    EXPECT_EQ(server.requests(QStringLiteral("/cover.png")).size(), 1);
    EXPECT_EQ(loaded.count(), 1);

    // The exact text is the key: a marked custom cover is a picture of its own.
    const QString custom = url + QStringLiteral("#custom");
    EXPECT_TRUE(cache.request(custom).isLoading());
    EXPECT_TRUE(waitFor(cache, custom));
    EXPECT_EQ(server.requests(QStringLiteral("/cover.png")).size(), 2);
}

// Every failure kind that needs a load, and that failed results are not stored as entries.
TEST_F(ImageCacheTest, FailuresAreReportedAndAFileIsReadAgain)
{
    // A 200 answer with HTML and a 404 page both end as CannotDecode: the body is decoded whatever
    // the status.
    server.route(QStringLiteral("/page"), FakeResponse::text("<html><body>Not here</body></html>"));
    server.route(QStringLiteral("/gone.png"), FakeResponse::text("<html>404</html>", 404));
    server.route(QStringLiteral("/teapot.png"), pngResponse(418)); // an error answer holding a picture
    const QString missingFile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png"))).toString();
    const QString brokenFile = dir.writeUrl(QStringLiteral("broken.png"), "not a picture");

    EXPECT_EQ(failureOf(remote(QStringLiteral("/page"))).kind, ImageLoadError::Kind::CannotDecode);
    EXPECT_EQ(failureOf(remote(QStringLiteral("/gone.png"))).kind, ImageLoadError::Kind::CannotDecode);
    EXPECT_EQ(failureOf(brokenFile).kind, ImageLoadError::Kind::CannotDecode);
    const ImageLoadError missing = failureOf(missingFile);
    EXPECT_EQ(missing.kind, ImageLoadError::Kind::FileUnreadable);
    EXPECT_FALSE(missing.message.isEmpty());
    // Port 1 on the loopback address normally refuses the connection, which surfaces as Network.
    EXPECT_EQ(failureOf(QStringLiteral("http://127.0.0.1:1/refused.png")).kind, ImageLoadError::Kind::Network);
    EXPECT_EQ(cache.count(), 0);

    EXPECT_TRUE(cache.request(remote(QStringLiteral("/teapot.png"))).isLoading());
    EXPECT_TRUE(waitFor(cache, remote(QStringLiteral("/teapot.png"))));

    // Asked again, a failed file is read again, and loads once it can.
    dir.write(QStringLiteral("missing.png"), png());
    // Unlike a web failure, a local failure is not remembered: the same URL starts a fresh read.
    EXPECT_TRUE(cache.request(missingFile).isLoading());
    EXPECT_TRUE(waitFor(cache, missingFile));
}

// A web picture that failed is not asked for again within the minute (a cover scrolled
// back into view shows its failure at once, and an unreachable host is not asked again
// and again); after it, or when the user asks, it loads again.
TEST_F(ImageCacheTest, AWebPictureThatFailedWaitsAMinuteBeforeItIsAskedForAgain)
{
    // The injected clock lets the failure memory be stepped through without real waiting.
    TestClock clock;
    cache.setClock(clock);
    server.route(QStringLiteral("/page"), FakeResponse::text("<html><body>Not here</body></html>"));
    const QString url = remote(QStringLiteral("/page"));
    const QSize card(96, 64);
    // A sized request reports under this key, so the wait and isLoading use it, not the bare URL.
    const QString key = BrindleImageCache::cacheKey(url, card);
    EXPECT_TRUE(cache.request(url, card).isLoading());
    EXPECT_FALSE(waitFor(cache, key));
    // From here a new request would succeed, so any further error must come from the remembered
    // failure.
    server.route(QStringLiteral("/page"), pngResponse());

    // One second before the memory runs out, the lookup returns the stored error at once and
    // starts no load.
    clock.advance(BrindleImageCache::FailureMemorySeconds - 1);
    const BrindleImageCache::Lookup again = cache.request(url, card);
    ASSERT_TRUE(again.error.has_value());
    EXPECT_EQ(again.error->kind, ImageLoadError::Kind::CannotDecode);
    EXPECT_FALSE(cache.isLoading(key));
    EXPECT_TRUE(cache.request(url).isLoading()) << "another size is a picture of its own";
    EXPECT_TRUE(waitFor(cache, url));

    // At exactly FailureMemorySeconds the memory has run out; the three requests counted below are
    // the first failure, the unsized load and this retry.
    clock.advance(1);
    EXPECT_TRUE(cache.request(url, card).isLoading());
    EXPECT_TRUE(waitFor(cache, key));
    EXPECT_EQ(server.requests(QStringLiteral("/page")).size(), 3);

    // The user taps the failure glyph: tried again at once.
    server.route(QStringLiteral("/cover.png"), FakeResponse::text("busy", 503));
    const QString cover = remote(QStringLiteral("/cover.png"));
    EXPECT_EQ(failureOf(cover).kind, ImageLoadError::Kind::CannotDecode);
    server.route(QStringLiteral("/cover.png"), pngResponse());
    EXPECT_TRUE(cache.request(cover).error.has_value());
    // Clears the remembered failure so the next request loads at once, whatever the clock says.
    cache.forgetFailure(cover);
    EXPECT_TRUE(cache.request(cover).isLoading());
    EXPECT_TRUE(waitFor(cache, cover));
}

// A server that takes the request and sends nothing: the load gives up after the idle
// time-out (4 s in the application), so no cover spins for a minute.
TEST_F(ImageCacheTest, AStalledDownloadEndsAfterTheIdleTimeOut)
{
    // The server accepts the connection but never answers, so only the idle time-out can end the
    // load.
    server.route(QStringLiteral("/stalled.png"), FakeResponse::silent());
    // Shortened from the default so the test finishes in a fraction of a second; the expiry is
    // reported as Network.
    cache.setIdleTimeoutMs(200);
    EXPECT_EQ(failureOf(remote(QStringLiteral("/stalled.png"))).kind, ImageLoadError::Kind::Network);
    EXPECT_EQ(BrindleImageCache::DefaultIdleTimeoutMs, 4000);
}

// These URLs are rejected inside request: the Lookup carries the error, nothing is loading, no
// imageFailed is emitted and the server sees no request.
TEST_F(ImageCacheTest, UrlsThatCannotLoadFailAtOnceWithoutARequest)
{
    struct Case
    {
        QString url;
        ImageLoadError::Kind kind;
    };
    // Empty and unparsable text give BadURL; relative paths and the ftp, data and qrc schemes give
    // UnsupportedURL.
    const Case cases[] = {
        {QString(), ImageLoadError::Kind::BadURL},
        {QStringLiteral("http://exa mple.com/a.png"), ImageLoadError::Kind::BadURL},
        {QStringLiteral("cover.png"), ImageLoadError::Kind::UnsupportedURL},
        {QStringLiteral("ftp://127.0.0.1/cover.png"), ImageLoadError::Kind::UnsupportedURL},
        {QStringLiteral("data:image/png;base64,AAAA"), ImageLoadError::Kind::UnsupportedURL},
        {QStringLiteral("qrc:/cover.png"), ImageLoadError::Kind::UnsupportedURL},
    };
    QSignalSpy failed(&cache, &BrindleImageCache::imageFailed);
    for (const Case& c : cases) {
        const BrindleImageCache::Lookup lookup = cache.request(c.url);
        ASSERT_TRUE(lookup.error.has_value()) << c.url.toStdString();
        EXPECT_EQ(lookup.error->kind, c.kind) << c.url.toStdString();
        EXPECT_FALSE(cache.isLoading(c.url));
    }
    // Lets any queued signal be delivered before asserting that none was.
    QTest::qWait(20);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ImageCacheTest, LocalFilesLoadOffTheNetwork)
{
    // Stored file URLs come percent-encoded or not.
    const QUrl file = QUrl::fromLocalFile(dir.write(QStringLiteral("my covers/a b.png"), png(7, 5, Qt::blue)));
    // The space in the path makes the plain and fully encoded forms differ, which the assert
    // guarantees before both are tried.
    const QString plain = file.toString();
    const QString encoded = file.toString(QUrl::FullyEncoded);
    ASSERT_NE(plain, encoded);
    for (const QString& url : {plain, encoded, encoded + QStringLiteral("#custom")}) {
        EXPECT_TRUE(cache.request(url).isLoading());
        ASSERT_TRUE(waitFor(cache, url));
        EXPECT_EQ(cache.request(url).image.size(), QSize(7, 5));
    }
    // Three entries: the plain form, the encoded form and the fragment form are each a key of
    // their own, all read without the server.
    EXPECT_EQ(cache.count(), 3);
    EXPECT_TRUE(server.requests().isEmpty());
}

// For a 64 × 32 cover, a 400 × 300 picture is scaled keeping its shape until both sides cover the
// box: a width of 64 gives a height of 48 ≥ 32, while a height of 32 would give a width of about
// 43 < 64, so 64 × 48 results.
TEST_F(ImageCacheTest, APictureAskedForAtADecodeSizeIsDecodedOnlyLargeEnoughToCoverIt)
{
    server.route(QStringLiteral("/shot.png"), FakeResponse{200, png(400, 300), {}, FakeResponse::Delivery::Answer, {}});
    const QSize cover(64, 32);
    const struct
    {
        QString url;
        QSize decoded;
    } cases[] = {
        {dir.writeUrl(QStringLiteral("photo.png"), png(400, 300)), {64, 48}},
        {remote(QStringLiteral("/shot.png")), {64, 48}},
        {dir.writeUrl(QStringLiteral("small.png"), png(4, 3)), {4, 3}}, // never enlarged
    };
    for (const auto& c : cases) {
        const QString key = BrindleImageCache::cacheKey(c.url, cover);
        EXPECT_TRUE(cache.request(c.url, cover).isLoading());
        ASSERT_TRUE(waitFor(cache, key)) << c.url.toStdString();
        EXPECT_EQ(cache.request(c.url, cover).image.size(), c.decoded) << c.url.toStdString();
        // Loading the sized entry does not store the full-size picture under the bare URL.
        EXPECT_TRUE(cache.cachedImage(c.url).isNull()) << "the full size is an entry of its own";
    }
    EXPECT_TRUE(cache.request(cases[0].url).isLoading());
    ASSERT_TRUE(waitFor(cache, cases[0].url));
    EXPECT_EQ(cache.cachedImage(cases[0].url).size(), QSize(400, 300));

    // Sizes a few pixels apart (a grid being resized) share one picture.
    EXPECT_EQ(cache.request(cases[0].url, QSize(58, 30)).image.size(), QSize(64, 48));
    EXPECT_NE(BrindleImageCache::cacheKey(cases[0].url, QSize(66, 32)), BrindleImageCache::cacheKey(cases[0].url, cover));
}

TEST_F(ImageCacheTest, PipesFoldersAndOversizedFilesAreRefusedWithoutBlocking)
{
    // Adding /dev lets /dev/zero pass the folder rule, so the test reaches the regular-file check.
    cache.setLocalFolders({dir.path(), QStringLiteral("/dev")});
    QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
    const QString fifo = dir.filePath(QStringLiteral("cover.fifo"));
    // Opening a FIFO with no writer would block, so these refusals must come without the caller
    // waiting on the file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big.png"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over kMaxImageSourceBytes, so the size alone decides TooLarge.
        ASSERT_TRUE(file.resize(kMaxImageSourceBytes + 1)); // sparse: no time, no disk
    }
    struct Case
    {
        QString path;
        ImageLoadError::Kind kind;
    };
    const Case cases[] = {
        {fifo, ImageLoadError::Kind::NotARegularFile},
        {dir.filePath(QStringLiteral("folder.png")), ImageLoadError::Kind::NotARegularFile},
        {QStringLiteral("/dev/zero"), ImageLoadError::Kind::NotARegularFile},
        {big, ImageLoadError::Kind::TooLarge},
    };
    for (const Case& c : cases) {
        const QString url = QUrl::fromLocalFile(c.path).toString();
        // The caller never waits for the file: the answer comes later, from the worker.
        EXPECT_TRUE(cache.request(url).isLoading());
        // failureOf requests again; that request joins the load already started, so it also
        // reports loading.
        EXPECT_EQ(failureOf(url).kind, c.kind) << c.path.toStdString();
    }
}

// A stored reference can name any file; only those in the application's own folders are
// read, wherever the reference and its links lead.
TEST_F(ImageCacheTest, ReadsLocalFilesOnlyFromItsOwnFolders)
{
    // Two allowed folders under the temporary folder replace the fixture's single folder, so files
    // elsewhere in it are outside.
    const QString media = dir.filePath(QStringLiteral("BrindlemoorMedia"));
    const QString documents = dir.filePath(QStringLiteral("Brindlemoor/Documents"));
    cache.setLocalFolders({media, documents});
    const QString inMedia = dir.write(QStringLiteral("BrindlemoorMedia/a.png"), png());
    const QString inDocuments = dir.write(QStringLiteral("Brindlemoor/Documents/b.png"), png());
    const QString outside = dir.write(QStringLiteral("elsewhere/secret.png"), png());
    // A link inside an allowed folder that leads outside is refused, while one leading to another
    // allowed folder loads: the check follows links to where the file really is.
    QFile::link(outside, documents + QStringLiteral("/link-out.png"));
    QFile::link(inMedia, documents + QStringLiteral("/link-in.png"));
    QFile::link(dir.filePath(QStringLiteral("elsewhere")), media + QStringLiteral("/folder-out"));
    // The folders themselves may be reached through a link.
    QFile::link(media, dir.filePath(QStringLiteral("media-link")));
    // Fully encoded URLs are used throughout, which the cache already reads as well as plain ones.
    const auto url = [](const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); };

    for (const QString& path : {inMedia, inDocuments, documents + QStringLiteral("/link-in.png"),
                                dir.filePath(QStringLiteral("media-link/a.png"))}) {
        EXPECT_TRUE(cache.request(url(path)).isLoading());
        EXPECT_TRUE(waitFor(cache, url(path))) << path.toStdString();
    }
    // Links out, a linked folder, a path climbing with "..", and a system file all give
    // OutsideOwnFolders.
    for (const QString& path : {outside, documents + QStringLiteral("/link-out.png"),
                                media + QStringLiteral("/folder-out/secret.png"),
                                documents + QStringLiteral("/../../elsewhere/secret.png"), QStringLiteral("/etc/passwd")})
        EXPECT_EQ(failureOf(url(path)).kind, ImageLoadError::Kind::OutsideOwnFolders) << path.toStdString();
    EXPECT_EQ(failureOf(QStringLiteral("file:///Media/..%2f..%2fetc%2fpasswd")).kind, ImageLoadError::Kind::FileUnreadable)
        << "an escaped \"/\" stays in the name";

    // A cache with no folders set reads no local file at all.
    BrindleImageCache withoutFolders;
    const QString anywhere = url(inMedia);
    EXPECT_TRUE(withoutFolders.request(anywhere).isLoading());
    ImageLoadError error;
    EXPECT_FALSE(waitFor(withoutFolders, anywhere, &error));
    EXPECT_EQ(error.kind, ImageLoadError::Kind::OutsideOwnFolders);
}

// Given up by its size alone, however slow the machine: no idle time-out runs out while
// the test waits. A download that states its size is given up before its body comes (this
// one never sends it); one that states none, once its bytes pass the limit.
TEST_F(ImageCacheTest, OversizedDownloadIsGivenUp)
{
    // Twice the hang guard, so that only the size limit can end these loads before waitFor gives
    // up.
    cache.setIdleTimeoutMs(2 * HangGuardMs);
    const qsizetype tooMany = kMaxImageSourceBytes + 1;
    // The stated length is over the limit while the body is one byte, so the load must end on the
    // header alone.
    server.route(QStringLiteral("/stated.png"),
                 FakeResponse{200, "x", {{"Content-Length", QByteArray::number(tooMany)}}, FakeResponse::Delivery::Answer, {}});
    // A single chunk of tooMany bytes with no Content-Length, so the limit is met only by counting
    // bytes as they arrive.
    const QByteArray chunked = QByteArray::number(tooMany, 16) + "\r\n" + QByteArray(tooMany, 'x') + "\r\n0\r\n\r\n";
    server.route(QStringLiteral("/unstated.png"),
                 FakeResponse{200, chunked, {{"Transfer-Encoding", "chunked"}}, FakeResponse::Delivery::Answer, {}});
    for (const QString& path : {QStringLiteral("/stated.png"), QStringLiteral("/unstated.png")})
        EXPECT_EQ(failureOf(remote(path)).kind, ImageLoadError::Kind::TooLarge) << path.toStdString();
}

TEST_F(ImageCacheTest, HoldsAtMostTwoHundredFiftyPicturesAndStaysInItsBudget)
{
    // Each key is a picture of its own, also when the file is the same.
    // A result never arrives inside the request that started it, however fast the load.
    const auto loadAll = [](BrindleImageCache& cache, const QString& url, int count) {
        // The spy stays at zero after each request, which checks that no result is delivered
        // inside request, even for a fast local file.
        QSignalSpy loaded(&cache, &BrindleImageCache::imageLoaded);
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(cache.request(url + QStringLiteral("#%1").arg(i)).isLoading());
            EXPECT_EQ(loaded.count(), 0);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.count() == count; }, HangGuardMs));
    };
    const int limit = BrindleImageCache::DefaultCountLimit;
    const QString url = dir.writeUrl(QStringLiteral("cover.png"), png());
    // One more than the limit: the count stays at the limit and exactly one of the keys is gone.
    loadAll(cache, url, limit + 1);
    EXPECT_EQ(cache.count(), limit);
    int kept = 0;
    for (int i = 0; i <= limit; ++i)
        kept += cache.cachedImage(url + QStringLiteral("#%1").arg(i)).isNull() ? 0 : 1;
    EXPECT_EQ(kept, limit);

    // 256 × 256 pixels decode to 256 KiB: a budget of 1 MiB keeps four of them.
    BrindleImageCache small(nullptr, limit, 1024 * 1024);
    // This cache has its own folder list, so the temporary folder must be allowed here too.
    small.setLocalFolders({dir.path()});
    loadAll(small, dir.writeUrl(QStringLiteral("large.png"), png(256, 256)), 8);
    // At 4 bytes a pixel each picture costs 262144 bytes, and four make exactly 1048576, so a
    // total equal to the budget is kept.
    EXPECT_EQ(small.count(), 4);
}
