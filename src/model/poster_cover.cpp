/*
 * Poster address: a non-empty vertical cover, else the main cover, with every "#custom" marker
 * removed.
 */
#include "model/poster_cover.h"

#include "model/game.h"

QString posterCoverURL(const Game& game)
{
    const std::optional<QString> vertical = game.verticalCoverURL();
    QString url = vertical && !vertical->isEmpty() ? *vertical : game.coverURL();
    return url.remove(QStringLiteral("#custom"));
}
