#include "mainwindow/local_cover_adoption.h"

#include "mainwindow/background_work.h"
#include "model/game.h"
#include "store/model_context.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString withoutCustomSuffix(QString text)
{
    return text.remove(QLatin1String("#custom"));
}

bool isLocalFile(const QString& text)
{
    return text.startsWith(QLatin1String("file://"));
}

// One local cover of a game, as the game held it when the adoption began.
struct CoverTexts
{
    QString cover;
    QStringList list;
};

struct LocalCovers
{
    // Only the thread of the games touches these. The context keeps its records for as
    // long as it lives (a delete only takes a game out of the library), so they stay
    // valid while the window that asked does.
    std::vector<Game*> games;
    std::vector<bool> vertical;
    // Any thread may read these.
    std::shared_ptr<const std::vector<CoverTexts>> texts;
};

QString coverOf(const Game& game, bool vertical)
{
    return vertical ? game.verticalCoverURL().value_or(QString()) : game.coverURL();
}

QStringList listOf(const Game& game, bool vertical)
{
    return vertical ? game.customVerticalCovers() : game.customCovers();
}

LocalCovers localCovers(const QList<Game*>& games)
{
    LocalCovers covers;
    std::vector<CoverTexts> texts;
    covers.games.reserve(size_t(games.size()));
    texts.reserve(size_t(games.size()));
    for (Game* game : games) {
        for (const bool vertical : {false, true}) {
            QString cover = coverOf(*game, vertical);
            if (!isLocalFile(cover))
                continue;
            covers.games.emplace_back(game);
            covers.vertical.push_back(vertical);
            texts.push_back({std::move(cover), listOf(*game, vertical)});
        }
    }
    covers.texts = std::make_shared<const std::vector<CoverTexts>>(std::move(texts));
    return covers;
}

// Whether an entry of the list names the cover's media file. The resolver may copy the
// file into the media folder, so it runs for the cover and for the entries only up to
// the first match.
bool isListed(const QString& cover, const QStringList& list, const CustomMediaResolver& resolve)
{
    const QString key = withoutCustomSuffix(resolve(cover));
    return std::any_of(list.cbegin(), list.cend(),
                       [&](const QString& entry) { return withoutCustomSuffix(resolve(entry)) == key; });
}

std::vector<char> listedCovers(const std::vector<CoverTexts>& texts, const CustomMediaResolver& resolve)
{
    std::vector<char> listed;
    listed.reserve(texts.size());
    for (const CoverTexts& t : texts)
        listed.push_back(isListed(t.cover, t.list, resolve));
    return listed;
}

void adopt(Game& game, bool vertical, const QString& cover, const QStringList& list, bool listed)
{
    if (!listed) {
        if (vertical)
            game.setCustomVerticalCovers(list + QStringList{cover});
        else
            game.setCustomCovers(list + QStringList{cover});
    }
    if (vertical && game.isCustomVerticalCoverLockedRaw() != true)
        game.setIsCustomVerticalCoverLockedRaw(true);
    else if (!vertical && game.isCustomMainCoverLockedRaw() != true)
        game.setIsCustomMainCoverLockedRaw(true);
}

void adoptAll(const LocalCovers& covers, const std::vector<char>& listed, const CustomMediaResolver& resolve)
{
    const std::vector<CoverTexts>& texts = *covers.texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        Game* game = covers.games[i];
        if (!game->isLive())
            continue;
        const bool vertical = covers.vertical[i];
        const QString cover = coverOf(*game, vertical);
        const QStringList list = listOf(*game, vertical);
        if (cover == texts[i].cover && list == texts[i].list)
            adopt(*game, vertical, cover, list, listed[i]);
        else if (isLocalFile(cover)) // edited meanwhile: judged again as it is now
            adopt(*game, vertical, cover, list, isListed(cover, list, resolve));
    }
}

} // namespace

void adoptLocalCovers(const QList<Game*>& games, const CustomMediaResolver& resolve)
{
    const LocalCovers covers = localCovers(games);
    adoptAll(covers, listedCovers(*covers.texts, resolve), resolve);
}

QFuture<void> adoptLocalCoversInBackground(ModelContext& library, CustomMediaResolver resolve, QObject* receiver)
{
    LocalCovers covers = localCovers(library.games());
    if (covers.texts->empty())
        return QtFuture::makeReadyFuture();
    auto texts = covers.texts;
    return runInBackground(
        receiver, [texts, resolve] { return listedCovers(*texts, resolve); },
        [&library, covers = std::move(covers), resolve](const std::vector<char>& listed) {
            library.changeWithoutUndo([&] { adoptAll(covers, listed, resolve); });
        });
}
