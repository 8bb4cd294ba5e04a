#pragma once

#include <QList>
#include <QString>

#include <optional>

class Game;

// The Top 100 lists of the insights sheet: which games they keep, how they rank them,
// what a row shows and the two edits a row makes.

// Which games both lists keep.
struct LeaderboardFilter
{
    enum class Kind { Platform, All, Completed };
    Kind kind = Kind::All;
    QString platform; // the platform name, for Kind::Platform only

    static LeaderboardFilter all() { return {Kind::All, {}}; }
    static LeaderboardFilter completed() { return {Kind::Completed, {}}; }
    static LeaderboardFilter onPlatform(const QString& name) { return {Kind::Platform, name}; }

    friend bool operator==(const LeaderboardFilter&, const LeaderboardFilter&) = default;
};

// The menu entry of a filter: "All Games", "Completed Only", "PC Only".
QString leaderboardFilterTitle(const LeaderboardFilter& filter);

// The games, in order, that the filter keeps: every game; the games of a column whose
// category is finished; or the games whose platforms text contains the name, letter case
// ignored (not split at commas, so "PlayStation" also keeps "PlayStation 5"). Games
// deleted since the list was made are left out.
QList<Game*> filterLeaderboardGames(const QList<Game*>& games, const LeaderboardFilter& filter);

// The two lists, each cut to its first 100 entries: games rated above 0 by own rating,
// and games with a critic score above 0 by that score, highest first; equal keys keep
// their order in `filtered`.
constexpr int LeaderboardLength = 100;
QList<Game*> myTopList(const QList<Game*>& filtered);
QList<Game*> metacriticTopList(const QList<Game*>& filtered);

// "#7".
QString leaderboardRankText(int rank);

// The score a row's badge shows: the own rating in "My Top 100", else the critic score.
std::optional<qint64> leaderboardScore(const Game& game, bool isPersonal);
// The badge's text: the score in decimal, 0 for none.
QString leaderboardBadgeText(const Game& game, bool isPersonal);
// The badge's colour: green from 75, yellow from 50, red below (and for no score).
enum class ScoreTone { Green, Yellow, Red };
ScoreTone scoreTone(std::optional<qint64> score);

// The picture of a row: the vertical cover when the game has one (even an empty one),
// else the main cover, with every "#custom" removed. None for empty text or text that
// is no URL: the row keeps its grey fill.
std::optional<QString> leaderboardCoverURL(const Game& game);

// A whole number as the rating field reads it: an optional "+" or "-", then digits and
// nothing else, within the signed 64-bit range. None for any other text.
std::optional<qint64> parseRatingText(const QString& text);

// Applies the rating field's text to the game and returns what the field shows next.
// Text that is no number, or the rating already stored, changes nothing and gives the
// stored rating back. Any other number is stored as it is (no clamping) as an undo step
// of its own, "Update Rating", and the field keeps the text as typed.
QString commitRating(Game& game, const QString& draft);
// The step that committing the draft would make, by its name; nothing where it would
// make none.
std::optional<QString> ratingStep(const Game& game, const QString& draft);
// What a rating field shows after a commit: the text the user typed while it still
// names the stored rating (an undo or another edit may have changed it since), else the
// stored rating.
QString ratingFieldText(const Game& game, const QString& committedDraft);

// Removes the game's vertical cover as the undo step "Clear Vertical Cover". The lock
// flag and the custom vertical covers stay as they are.
void clearVerticalCover(Game& game);
