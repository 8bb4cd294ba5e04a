/*
 * Builds a deterministic sample library from one seeded generator. Five fixed columns are inserted
 * first, then each game draws its fields from the generator in a fixed order and is inserted into
 * the column its roll picked. Small lists of words, genres, platforms and companies supply the
 * text, and a few covers can be painted to local files. The open helpers create a store and fill
 * it.
 */
#include "support/sample_library.h"

#include "store/model_context.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include <array>
#include <random>

namespace {

struct ColumnSpec
{
    const char* name;
    const char* color;
    ColumnCategory category;
};

constexpr std::array<ColumnSpec, 5> kColumns{{
    {"Backlog", "#5E5CE6", ColumnCategory::Backlog},
    {"Playing", "#FF9F0A", ColumnCategory::Playing},
    {"Completed", "#30D158", ColumnCategory::Finished},
    {"Abandoned", "#FF453A", ColumnCategory::Abandoned},
    {"Wishlist", "#64D2FF", ColumnCategory::Wishlist},
}};

const char* const kGenres[] = {"Action", "Adventure", "RPG", "Shooter", "Puzzle", "Platformer", "Strategy",
                               "Indie", "Racing", "Simulation", "Sports", "Fighting", "Casual", "Arcade"};
const char* const kPlatforms[] = {"PC", "PlayStation 5", "PlayStation 4", "Xbox Series S/X", "Xbox One",
                                  "Nintendo Switch", "SNES", "NES", "Game Boy Advance", "Nintendo DS",
                                  "PlayStation 2", "Wii", "macOS", "Linux", "PS Vita", "Sega Genesis"};
const char* const kWords[] = {"Shadow", "Crystal", "Legend", "Star", "Iron", "Echo", "Night", "Quest", "Hollow",
                              "Dragon", "Pixel", "Ember", "Frontier", "Odyssey", "Rogue", "Harbor", "Zelda-like",
                              "Saga", "Drift", "Café", "Ōkami", "Nova"};
const char* const kCompanies[] = {"Moonlit Works", "Gritfall", "Blue Heron Games", "Studio Kettle", "Northpaw"};

// Draws a count from 1 to maxCount, then that many items, and skips repeats. The result can be
// shorter than drawn but never empty: with maxCount 3 and two equal picks it joins two names.
QString pickList(std::mt19937& rng, const char* const* items, int itemCount, int maxCount)
{
    std::uniform_int_distribution<int> count(1, maxCount);
    std::uniform_int_distribution<int> pick(0, itemCount - 1);
    QStringList chosen;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const QString item = QString::fromUtf8(items[pick(rng)]);
        if (!chosen.contains(item))
            chosen << item;
    }
    return chosen.join(QStringLiteral(", "));
}

QString writeCover(const QString& folder, int index)
{
    QDir().mkpath(folder);
    QImage image(120, 160, QImage::Format_RGB32);
    // The hue steps by 67 degrees per index, so neighbouring covers differ. Index 6 gives 402 %
    // 360 = 42.
    image.fill(QColor::fromHsv((index * 67) % 360, 160, 200));
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(index));
    painter.end();
    const QString path = QDir(folder).filePath(QStringLiteral("cover-%1.png").arg(index));
    image.save(path);
    // The save's result is not checked; the address is returned either way.
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

void SampleLibrary::build(ModelContext& context, const SampleLibraryOptions& options)
{
    // Every field comes from this one generator in a fixed sequence of draws, so adding, removing
    // or reordering a draw changes all later games for the same seed.
    std::mt19937 rng(options.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> word(0, int(std::size(kWords)) - 1);

    QList<BoardColumn*> columns;
    for (int i = 0; i < int(kColumns.size()); ++i) {
        auto* column = new BoardColumn(QString::fromLatin1(kColumns[i].name), i, QString::fromLatin1(kColumns[i].color),
                                       kColumns[i].category);
        context.insert(column);
        columns << column;
    }

    const QDateTime base(QDate(2024, 1, 1), QTime(12, 0));
    std::array<int, kColumns.size()> counts{};
    for (int i = 0; i < options.gameCount; ++i) {
        // Backlogs are long: about half the games sit in the first column.
        const int roll = percent(rng);
        // Rolls 0–49 go to column 0 (50%), 50–61 to 1 (12%), 62–83 to 2 (22%), 84–89 to 3 (6%) and
        // 90–99 to 4 (10%).
        const int c = roll < 50 ? 0 : roll < 62 ? 1 : roll < 84 ? 2 : roll < 90 ? 3 : 4;

        Game::Init init;
        init.title = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(kWords[word(rng)]),
                                                    QString::fromUtf8(kWords[word(rng)]), QString::number(i + 1));
        // 85% of games get an id. Of those, a second roll below 40 makes it negative: game 5 gets
        // −1005 or 3005.
        init.rawgID = percent(rng) < 85 ? std::optional<qint64>(percent(rng) < 40 ? -(1000 + i) : 3000 + i)
                                        : std::nullopt;
        init.coverURL = QStringLiteral("https://images.example.com/cover/%1.jpg").arg(i);
        // Orders count from 0 separately in each column.
        init.order = counts[c]++;
        init.aboutGame = QStringLiteral("A game about %1.").arg(QString::fromUtf8(kWords[word(rng)]).toLower());
        // 70% get a score, 40 + roll % 60, so 40 to 99.
        init.metascore = percent(rng) < 70 ? std::optional<int>(40 + percent(rng) % 60) : std::nullopt;
        init.platforms = percent(rng) < 5 ? QString() : pickList(rng, kPlatforms, int(std::size(kPlatforms)), 3);
        init.genres = percent(rng) < 5 ? QString() : pickList(rng, kGenres, int(std::size(kGenres)), 3);
        init.developer = QString::fromLatin1(kCompanies[i % std::size(kCompanies)]);
        init.publisher = QString::fromLatin1(kCompanies[(i * 3) % std::size(kCompanies)]);
        const int rating = percent(rng);
        // Rolls 0–29 give 0 and 30–39 give 100. The rest give 20, 40, 60 or 80, so roll 41 gives
        // 20 × 2 = 40.
        init.myRating = rating < 30 ? 0 : rating < 40 ? 100 : 20 * (1 + rating % 4);
        // Each game is added 7 hours before the previous one; game 3 is 21 hours before the base
        // time.
        init.dateAdded = base.addSecs(-qint64(i) * 3600 * 7);
        if (percent(rng) < 90)
            init.releaseDate = QDateTime(QDate(1985 + percent(rng) % 40, 1 + percent(rng) % 12, 1 + percent(rng) % 28),
                                         QTime(0, 0));
        const int time = percent(rng);
        if (time < 10)
            init.timeToBeat = std::nullopt;
        else if (time < 13)
            init.timeToBeat = 0.0;
        else if (time < 15)
            init.timeToBeat = -1.0;
        else
            init.timeToBeat = 0.5 + (time % 80) * 1.5;
        if (percent(rng) < 40)
            init.purchasePrice = (percent(rng) < 10) ? 0.0 : 5.0 + percent(rng) * 0.6;
        init.column = columns[c];

        auto* game = new Game(init);
        // A local file address replaces the remote cover before insertion, only for the first
        // localCoverCount games.
        if (!options.mediaFolder.isEmpty() && i < options.localCoverCount)
            game->setCoverURL(writeCover(options.mediaFolder, i));
        context.insert(game);
    }
}

std::unique_ptr<ModelContext> openSampleLibrary(const QString& storePath, const SampleLibraryOptions& options)
{
    // The open's error is dropped: a null context skips building and is returned as is.
    std::unique_ptr<ModelContext> context = ModelContext::open(storePath).context;
    if (context)
        SampleLibrary::build(*context, options);
    return context;
}

std::unique_ptr<ModelContext> openSampleLibrary(const QString& storePath, int gameCount)
{
    SampleLibraryOptions options;
    options.gameCount = gameCount;
    return openSampleLibrary(storePath, options);
}
