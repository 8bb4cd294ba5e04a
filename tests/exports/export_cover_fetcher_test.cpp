#include "exports/export_cover_fetcher.h"
#include "support/fake_http_server.h"
#include "support/solid_png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr QSize kPixels(84, 120);

FakeResponse pngAnswer(QSize size = QSize(40, 40), QColor color = Qt::red, int status = 200)
{
    return FakeResponse{status, solidPng(size, color), {{"Content-Type", "image/png"}}, FakeResponse::Delivery::Answer, {}};
}

class ExportCoverFetcherTest : public ::testing::Test
{
protected:
    QStringList ownFolders() const { return {media.path(), documents.path()}; }
    QString remote(const QString& path) const { return server.baseUrl() + path; }

    // Runs one batch; counts the turns of the event loop while it runs.
    QList<QImage> fetch(const QList<QString>& texts, RequestTimeouts timeouts = {})
    {
        ExportCoverFetcher fetcher(ownFolders(), timeouts);
        return fetchWith(fetcher, texts);
    }

    QList<QImage> fetchWith(ExportCoverFetcher& fetcher, const QList<QString>& texts)
    {
        QList<CoverRequest> requests;
        for (const QString& text : texts)
            requests.append({text, kPixels});
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
        ticker.start(5);
        QList<QImage> images = QCoro::waitFor(fetcher.fetch(requests));
        EXPECT_EQ(images.size(), texts.size());
        return images;
    }

    TempDir media;
    TempDir documents; // where an imported backup leaves its pictures
    TempDir elsewhere;
    FakeHttpServer server;
    int ticks = 0;
};

QRgb middleOf(const QImage& image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

TEST_F(ExportCoverFetcherTest, PicturesFromTheWebAndTheOwnFoldersAreCroppedToTheirFrame)
{
    server.route(QStringLiteral("/wide.png"), pngAnswer(QSize(300, 100), Qt::red));
    const QString own = media.writeUrl(QStringLiteral("A B.png"), solidPng(QSize(50, 50), Qt::blue));
    const QString imported = documents.writeUrl(QStringLiteral("imported.png"), solidPng(QSize(50, 50), Qt::green));

    const QList<QImage> images =
        fetch({remote(QStringLiteral("/wide.png")), own, imported, remote(QStringLiteral("/wide.png"))});
    for (const QImage& image : images)
        EXPECT_EQ(image.size(), kPixels);
    EXPECT_EQ(middleOf(images[0]), QColor(Qt::red).rgb());
    EXPECT_EQ(middleOf(images[1]), QColor(Qt::blue).rgb());
    EXPECT_EQ(middleOf(images[2]), QColor(Qt::green).rgb()); // just imported, not yet in the media folder
    EXPECT_EQ(server.requests(QStringLiteral("/wide.png")).size(), 1); // the same cover twice is fetched once
}

TEST_F(ExportCoverFetcherTest, EveryOtherTextAndEveryFailureGivesThePlaceholder)
{
    server.route(QStringLiteral("/missing.png"), pngAnswer(QSize(10, 10), Qt::red, 404));
    server.route(QStringLiteral("/text"), FakeResponse::text("not a picture"));
    server.route(QStringLiteral("/silent.png"), FakeResponse::silent());
    const QString outside = elsewhere.writeUrl(QStringLiteral("outside.png"), solidPng(QSize(10, 10), Qt::green));
    const QString notes = media.writeUrl(QStringLiteral("notes.png"), "plain words, not a picture");
    const QString target = elsewhere.write(QStringLiteral("target.png"), solidPng(QSize(10, 10), Qt::green));
    ASSERT_TRUE(QFile::link(target, media.filePath(QStringLiteral("link.png"))));
    QDir(media.path()).mkdir(QStringLiteral("folder.png"));
    media.write(QStringLiteral("named.png"), solidPng(QSize(10, 10), Qt::green));
    const auto inMedia = [this](const char* name) {
        return QUrl::fromLocalFile(media.filePath(QString::fromLatin1(name))).toString();
    };

    const QStringList texts{
        remote(QStringLiteral("/missing.png")),                 // an error answer, even one holding a picture
        remote(QStringLiteral("/text")),                        // not a picture
        remote(QStringLiteral("/silent.png")),                  // no answer
        outside,                                                // a file outside the own folders
        notes,                                                  // in the media folder, not a picture
        inMedia("link.png"),                                    // a link in the media folder to a file outside
        inMedia("folder.png"),                                  // a folder
        inMedia("../") + QFileInfo(target).dir().dirName() + QStringLiteral("/target.png"), // out by ".."
        QStringLiteral("file:///elsewhere/named.png"),          // the name of a media file, in another folder
        QStringLiteral("ftp://host/cover.png"),                 // neither web nor file
        QStringLiteral("/home/someone/cover.png"),              // a bare path
        QString(),
    };

    const QList<QImage> images = fetch(texts, RequestTimeouts{300ms, 2000ms});
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(images[i].isNull()) << texts[i].toStdString();
    EXPECT_GT(ticks, 0); // the event loop went on while the silent server was awaited
}

TEST_F(ExportCoverFetcherTest, ASlowAnswerEndsAtTheTotalDeadline)
{
    // A byte every 50 ms never trips the idle limit; the total one ends it.
    server.route(QStringLiteral("/slow.png"), FakeResponse::trickle(solidPng(QSize(200, 200), Qt::red), 50ms));
    const QList<QImage> images = fetch({remote(QStringLiteral("/slow.png"))}, RequestTimeouts{1000ms, 400ms});
    EXPECT_TRUE(images[0].isNull());
    EXPECT_GT(ticks, 0);
}

TEST_F(ExportCoverFetcherTest, WithoutOwnFoldersNoLocalCoverIsFound)
{
    const QString cover = media.writeUrl(QStringLiteral("a.png"), solidPng(QSize(10, 10), Qt::blue));
    ExportCoverFetcher fetcher(QStringList{});
    const QList<QImage> images = QCoro::waitFor(fetcher.fetch({{cover, kPixels}}));
    EXPECT_TRUE(images[0].isNull());
}

// A server that takes requests and never answers costs one time-out for the export:
// once it has timed out, its later covers are placeholders without a request, while
// other servers are still asked. The next export asks it again.
TEST_F(ExportCoverFetcherTest, AServerThatTimedOutIsNotAskedAgainInTheSameExport)
{
    FakeHttpServer live;
    live.route(QStringLiteral("/cover.png"), pngAnswer());
    for (int i = 0; i < 6; ++i)
        server.route(QStringLiteral("/dead-%1.png").arg(i), FakeResponse::silent());
    const auto dead = [this](int i) { return remote(QStringLiteral("/dead-%1.png").arg(i)); };
    const RequestTimeouts quick{150ms, 2000ms};

    ExportCoverFetcher fetcher(ownFolders(), quick);
    for (const QImage& image : fetchWith(fetcher, {dead(0), dead(1)}))
        EXPECT_TRUE(image.isNull());
    EXPECT_EQ(server.requests().size(), 2);

    const QList<QImage> later = fetchWith(fetcher, {dead(2), live.baseUrl() + QStringLiteral("/cover.png"), dead(3)});
    EXPECT_TRUE(later[0].isNull());
    EXPECT_FALSE(later[1].isNull());
    EXPECT_TRUE(later[2].isNull());
    EXPECT_EQ(server.requests().size(), 2);

    ExportCoverFetcher nextExport(ownFolders(), quick);
    fetchWith(nextExport, {dead(4)});
    EXPECT_EQ(server.requests().size(), 3);
}

TEST(CoverFilled, CropsTheMiddleToTheFrameShape)
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int x = 100; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            image.setPixel(x, y, QColor(Qt::red).rgb());
    const QImage filled = coverFilled(image, QSize(50, 50));
    EXPECT_EQ(filled.size(), QSize(50, 50));
    EXPECT_EQ(filled.pixel(2, 25), QColor(Qt::red).rgb());
    EXPECT_EQ(filled.pixel(47, 25), QColor(Qt::red).rgb());
    EXPECT_TRUE(coverFilled(QImage(), QSize(5, 5)).isNull());
}
