/*
 * Filters games for the leaderboards, ranks them into at most LeaderboardLength entries by
 * personal rating or by critic score, and formats ranks, score badges, score tones and cover
 * addresses. It also turns the rating field's draft text into an undoable rating change.
 * parseRatingText accepts only an optional sign followed by digits. ratingStep decides whether the
 * draft changes anything. commitRating applies the change inside changeAsOwnStep, naming the undo
 * step through the game's context when the game has one.
 */
#include "insights/leaderboard.h"

#include "insights/leaderboard_order.h"
#include "model/board_column.h"
#include "model/game.h"
#include "store/model_context.h"

#include <QUrl>


namespace {

bool keepsGame(const Game& game, const LeaderboardFilter& filter)
{
    switch (filter.kind) {
    case LeaderboardFilter::Kind::All: return true;
    case LeaderboardFilter::Kind::Completed: {
        const BoardColumn* column = game.column();
        // A game with no column never counts as completed.
        return column && column->category() == ColumnCategory::Finished;
    }
    // Letter case is ignored when matching the platform.
    case LeaderboardFilter::Kind::Platform: return game.platforms().contains(filter.platform, Qt::CaseInsensitive);
    }
    return false;
}

QList<Game*> firstEntries(QList<Game*> games)
{
    // Truncates after sorting, so the entries kept are the highest ranked.
    if (games.size() > LeaderboardLength)
        games.resize(LeaderboardLength);
    return games;
}

void nameUndoStep(Game& game, const QString& name)
{
    if (ModelContext* context = game.context())
        context->setActionName(name);
}

} // namespace

QString leaderboardFilterTitle(const LeaderboardFilter& filter)
{
    switch (filter.kind) {
    case LeaderboardFilter::Kind::All: return QStringLiteral("All Games");
    case LeaderboardFilter::Kind::Completed: return QStringLiteral("Completed Only");
    case LeaderboardFilter::Kind::Platform: return filter.platform + QStringLiteral(" Only");
    }
    return {};
}

QList<Game*> filterLeaderboardGames(const QList<Game*>& games, const LeaderboardFilter& filter)
{
    QList<Game*> kept;
    kept.reserve(games.size());
    for (Game* game : games)
        if (game->isLive() && keepsGame(*game, filter))
            kept.append(game);
    return kept;
}

QList<Game*> myTopList(const QList<Game*>& filtered)
{
    QList<Game*> rated;
    for (Game* game : filtered)
        if (game->myRating() > 0)
            rated.append(game);
    sortGamesByMyRating(rated);
    return firstEntries(std::move(rated));
}

QList<Game*> metacriticTopList(const QList<Game*>& filtered)
{
    QList<Game*> scored;
    for (Game* game : filtered)
        if (game->metascore().value_or(0) > 0)
            scored.append(game);
    sortGamesByMetascore(scored);
    return firstEntries(std::move(scored));
}

QString leaderboardRankText(int rank)
{
    return QLatin1Char('#') + QString::number(rank);
}

std::optional<qint64> leaderboardScore(const Game& game, bool isPersonal)
{
    return isPersonal ? std::optional<qint64>(game.myRating()) : game.metascore();
}

QString leaderboardBadgeText(const Game& game, bool isPersonal)
{
    // A missing score shows as "0".
    return QString::number(leaderboardScore(game, isPersonal).value_or(0));
}

ScoreTone scoreTone(std::optional<qint64> score)
{
    // A missing score is red, like a low one. 74 gives yellow and 49 gives red.
    if (!score)
        return ScoreTone::Red;
    if (*score >= 75)
        return ScoreTone::Green;
    if (*score >= 50)
        return ScoreTone::Yellow;
    return ScoreTone::Red;
}

std::optional<QString> leaderboardCoverURL(const Game& game)
{
    // The vertical cover wins when set. The "#custom" marker is removed wherever it occurs before
    // the address is checked strictly.
    QString text = game.verticalCoverURL().value_or(game.coverURL());
    text.remove(QStringLiteral("#custom"));
    if (text.isEmpty() || !QUrl(text, QUrl::StrictMode).isValid())
        return std::nullopt;
    return text;
}

std::optional<qint64> parseRatingText(const QString& text)
{
    qsizetype digits = 0;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        digits = 1;
    // Rejects an empty text (0 equals 0) and a lone sign such as "+" (1 equals 1).
    if (digits == text.size())
        return std::nullopt;
    for (qsizetype i = digits; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    // toLongLong takes a sign and rejects anything out of range; the digits are checked
    // above, since it would also take spaces around them.
    bool ok = false;
    // For example, "-12" passes the loop and gives -12, while twenty nines also pass the loop but
    // fail here as out of range.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QString> ratingStep(const Game& game, const QString& draft)
{
    const std::optional<qint64> number = parseRatingText(draft);
    // Unparsable text or an unchanged rating gives no step, so nothing is recorded for undo.
    if (!number || *number == game.myRating())
        return std::nullopt;
    return QStringLiteral("Update Rating");
}

QString commitRating(Game& game, const QString& draft)
{
    const std::optional<QString> step = ratingStep(game, draft);
    // Returns the stored rating as text for the field to show, so a draft "abc" reverts to it.
    if (!step)
        return QString::number(game.myRating());
    // The step is named before the rating is set, within the same changeAsOwnStep call.
    changeAsOwnStep(game, [&] {
        nameUndoStep(game, *step);
        game.setMyRating(*parseRatingText(draft));
    });
    // The draft is returned as typed: "+07" stays "+07" while the rating becomes 7.
    return draft;
}

QString ratingFieldText(const Game& game, const QString& committedDraft)
{
    // Keeps the committed draft while it still parses to the stored rating, as "+07" does for 7.
    // Once the rating changes elsewhere, the field shows the plain number.
    return parseRatingText(committedDraft) == game.myRating() ? committedDraft : QString::number(game.myRating());
}

void clearVerticalCover(Game& game)
{
    // Unlike commitRating, this runs without changeAsOwnStep and does not first check whether a
    // vertical cover is set.
    nameUndoStep(game, QStringLiteral("Clear Vertical Cover"));
    game.setVerticalCoverURL(std::nullopt);
}
