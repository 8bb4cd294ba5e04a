#include "mainwindow/local_cover_adoption.h"

#include "model/game.h"

#include <algorithm>

namespace {

QString withoutCustomSuffix(QString text)
{
    return text.remove(QLatin1String("#custom"));
}

bool isLocalFile(const QString& text)
{
    return text.startsWith(QLatin1String("file://"));
}

// The resolver may copy the file into the media folder, so it runs for the cover and
// for the entries only up to the first match.
template <class SetList, class SetLock>
void adoptCover(const QString& cover, const QStringList& list, std::optional<bool> locked,
                const CustomMediaResolver& resolve, SetList setList, SetLock setLock)
{
    const QString key = withoutCustomSuffix(resolve(cover));
    const bool listed = std::any_of(list.cbegin(), list.cend(),
                                    [&](const QString& entry) { return withoutCustomSuffix(resolve(entry)) == key; });
    if (!listed)
        setList(list + QStringList{cover});
    if (locked != true)
        setLock(true);
}

} // namespace

void adoptLocalCovers(const QList<Game*>& games, const CustomMediaResolver& resolve)
{
    for (Game* game : games) {
        if (isLocalFile(game->coverURL())) {
            adoptCover(
                game->coverURL(), game->customCovers(), game->isCustomMainCoverLockedRaw(), resolve,
                [game](const QStringList& list) { game->setCustomCovers(list); },
                [game](bool locked) { game->setIsCustomMainCoverLockedRaw(locked); });
        }
        const std::optional<QString> vertical = game->verticalCoverURL();
        if (vertical && isLocalFile(*vertical)) {
            adoptCover(
                *vertical, game->customVerticalCovers(), game->isCustomVerticalCoverLockedRaw(), resolve,
                [game](const QStringList& list) { game->setCustomVerticalCovers(list); },
                [game](bool locked) { game->setIsCustomVerticalCoverLockedRaw(locked); });
        }
    }
}
