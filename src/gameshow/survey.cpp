/*
 * Builds the survey's answer cards and decides which games each answer keeps. Length and era put
 * every game into one of four fixed buckets, while genre and platform split a comma-separated text
 * into pieces. surveyOptions counts the pool per bucket or piece, drops answers with fewer than
 * two games, orders the rest by count and appends the catch-all answer. surveyAnswerKeeps applies
 * the same bucket or piece test again, so the count on a chosen card matches the games that stay.
 */
#include "gameshow/survey.h"

#include "model/game.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>

namespace {

// Buckets and pieces with fewer games than this are left off the list.
constexpr qsizetype MinimumAnswerCount = 2;
// Applied only to genres and platforms, after sorting, so the least common pieces are the ones
// dropped.
constexpr qsizetype MaximumListedPieces = 7;

// The index from lengthBucket selects a title here, and bucketOptions lists the cards in this
// order.
const std::array<QString, 4>& lengthTitles()
{
    static const std::array<QString, 4> titles{QStringLiteral("Short (0-10 hrs)"), QStringLiteral("Medium (10-30 hrs)"),
                                               QStringLiteral("Long (30+ hrs)"), QStringLiteral("Unknown / Endless")};
    return titles;
}

const std::array<QString, 4>& eraTitles()
{
    static const std::array<QString, 4> titles{QStringLiteral("The 2020s"), QStringLiteral("The 2010s"),
                                               QStringLiteral("Retro (Pre-2010)"), QStringLiteral("Unknown Era")};
    return titles;
}

// Index into lengthTitles(). Negative times count as short; a time of 0 means unknown.
int lengthBucket(const Game& game)
{
    const std::optional<double> hours = game.timeToBeat();
    // A missing, zero or NaN time all give "Unknown / Endless". Without the isnan test a NaN would
    // fail both comparisons below and land in Long. Examples: 10 gives Short, 10.5 gives Medium,
    // 30 gives Medium, 31 gives Long.
    if (!hours || *hours == 0 || std::isnan(*hours))
        return 3;
    if (*hours <= 10)
        return 0;
    return *hours <= 30 ? 1 : 2;
}

// Index into eraTitles(), by the release year in the user's calendar.
int eraBucket(const Game& game)
{
    const std::optional<QDateTime> released = game.releaseDate();
    if (!released || !released->isValid())
        return 3;
    // The year is taken in local time, so a release close to New Year may fall in a different era
    // depending on the time zone. Examples: 2019 gives The 2010s, 2009 gives Retro.
    const int year = released->toLocalTime().date().year();
    if (year >= 2020)
        return 0;
    return year >= 2010 ? 1 : 2;
}

// Only spaces and tabs are trimmed; any other whitespace stays part of the piece.
QString trimmedOfSpacesAndTabs(QStringView piece)
{
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype start = 0;
    qsizetype end = piece.size();
    while (start < end && isBlank(piece[start]))
        ++start;
    while (end > start && isBlank(piece[end - 1]))
        --end;
    return piece.mid(start, end - start).toString();
}

// The distinct non-empty pieces of a comma-separated list; platforms leave out "Custom"
// in any case.
QStringList surveyPieces(GameShowPhase phase, const Game& game)
{
    const QString text = phase == GameShowPhase::Genre ? game.genres() : game.platforms();
    QStringList pieces;
    // Example: "RPG, Action,,RPG " gives RPG and Action, because the empty piece is skipped and
    // the repeat is dropped. Duplicates are compared case-sensitively, but "Custom" is matched in
    // any case.
    for (const QStringView raw : QStringView(text).split(u',')) {
        const QString piece = trimmedOfSpacesAndTabs(raw);
        if (piece.isEmpty() || pieces.contains(piece))
            continue;
        if (phase == GameShowPhase::Console && piece.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
            continue;
        pieces.append(piece);
    }
    return pieces;
}

// Every call makes a new id, so options built twice never compare equal.
SurveyOption makeOption(const QString& title, qsizetype count)
{
    return {QUuid::createUuid(), title, count};
}

// Counts per bucket, kept from two games on, in the order of the titles.
QList<SurveyOption> bucketOptions(const std::array<QString, 4>& titles, const QList<Game*>& pool,
                                  int (*bucket)(const Game&))
{
    // Indexed directly by the bucket, which the bucket functions keep between 0 and 3.
    std::array<qsizetype, 4> counts{};
    for (const Game* game : pool)
        ++counts[size_t(bucket(*game))];
    QList<SurveyOption> options;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (counts[i] >= MinimumAnswerCount)
            options.append(makeOption(titles[i], counts[i]));
    }
    return options;
}

// Counts the games per piece, in the order the pieces first appear.
QList<SurveyOption> pieceOptions(GameShowPhase phase, const QList<Game*>& pool)
{
    QStringList order;
    QHash<QString, qsizetype> counts;
    for (const Game* game : pool) {
        for (const QString& piece : surveyPieces(phase, *game)) {
            // The first lookup inserts 0, and the post-increment returns the old value, so 0 marks
            // a piece's first appearance. surveyPieces has already removed duplicates, so each
            // game counts at most once per piece.
            qsizetype& count = counts[piece];
            if (count++ == 0)
                order.append(piece);
        }
    }
    QList<SurveyOption> options;
    for (const QString& piece : order) {
        if (counts.value(piece) >= MinimumAnswerCount)
            options.append(makeOption(piece, counts.value(piece)));
    }
    return options;
}

} // namespace

QString surpriseMeTitle()
{
    return QStringLiteral("SURPRISE ME!");
}

QString surveyQuestionText(GameShowPhase phase, int index, int questionCount, qsizetype poolSize)
{
    QString prefix;
    if (index == 0)
        prefix = QStringLiteral("WE SURVEYED YOUR BACKLOG...");
    else if (index == questionCount - 1)
        prefix = QStringLiteral("ONLY %1 GAMES REMAIN...").arg(poolSize);
    else
        prefix = QStringLiteral("WE NARROWED IT TO %1 GAMES...").arg(poolSize);

    QString question;
    switch (phase) {
    case GameShowPhase::Length:
        question = QStringLiteral("HOW LONG OF A GAME ARE WE LOOKING FOR?");
        break;
    case GameShowPhase::Genre:
        question = QStringLiteral("WHAT GENRE ARE WE PLAYING TODAY?");
        break;
    case GameShowPhase::Console:
        question = QStringLiteral("WHICH PLATFORM ARE WE BOOTING UP?");
        break;
    case GameShowPhase::Era:
        question = QStringLiteral("WHICH ERA DO YOU WANT TO PLAY?");
        break;
    case GameShowPhase::Wheel:
        break;
    }
    // For Wheel the question stays empty, so only the prefix and a trailing newline are returned.
    return prefix + u'\n' + question;
}

QList<SurveyOption> surveyOptions(GameShowPhase phase, const QList<Game*>& pool)
{
    QList<SurveyOption> options;
    switch (phase) {
    case GameShowPhase::Length:
        options = bucketOptions(lengthTitles(), pool, lengthBucket);
        break;
    case GameShowPhase::Era:
        options = bucketOptions(eraTitles(), pool, eraBucket);
        break;
    case GameShowPhase::Genre:
    case GameShowPhase::Console:
        options = pieceOptions(phase, pool);
        break;
    case GameShowPhase::Wheel:
        // Returns before the catch-all is appended, so the wheel has no cards at all.
        return {};
    }
    // The stable sort keeps ties in bucket order or in first-appearance order. Example: Short 5,
    // Medium 3, Long 5 becomes Short, Long, Medium.
    std::stable_sort(options.begin(), options.end(),
                     [](const SurveyOption& a, const SurveyOption& b) { return a.count > b.count; });
    if (phase == GameShowPhase::Genre || phase == GameShowPhase::Console)
        options = options.mid(0, MaximumListedPieces);
    // Appended after the cap so it is never cut off. Its count is the whole pool, including games
    // that fit no listed answer.
    options.append(makeOption(surpriseMeTitle(), pool.size()));
    return options;
}

bool surveyAnswerKeeps(GameShowPhase phase, const QString& answerTitle, const Game& game)
{
    switch (phase) {
    case GameShowPhase::Length:
        // "SURPRISE ME!" matches no bucket title, so for length and era this keeps no game under
        // that answer.
        return lengthTitles()[size_t(lengthBucket(game))] == answerTitle;
    case GameShowPhase::Era:
        return eraTitles()[size_t(eraBucket(game))] == answerTitle;
    case GameShowPhase::Genre:
    case GameShowPhase::Console:
        return surveyPieces(phase, game).contains(answerTitle);
    case GameShowPhase::Wheel:
        break;
    }
    return false;
}
