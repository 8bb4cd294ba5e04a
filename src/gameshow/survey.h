#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class Game;

// What the show has on screen: one of the four survey questions, or the wheel after them.
enum class GameShowPhase { Length = 0, Genre = 1, Console = 2, Era = 3, Wheel = 4 };

// One answer card: the answer and how many games of the pool it keeps. Every list built
// gets fresh ids, so two builds never give equal options.
struct SurveyOption
{
    QUuid id;
    QString title;
    qsizetype count = 0;

    friend bool operator==(const SurveyOption&, const SurveyOption&) = default;
};

// The answer that keeps the whole pool; every list ends with it.
QString surpriseMeTitle();

// The question on screen: a line on where the survey stands, then the question itself.
// `index` counts from 0 among `questionCount` questions.
QString surveyQuestionText(GameShowPhase phase, int index, int questionCount, qsizetype poolSize);

// The answers to the question of `phase` for the pool: each answer that keeps at least two
// games, most games first (ties in their order of discovery), at most seven genres or
// platforms, then "SURPRISE ME!" with the whole pool.
QList<SurveyOption> surveyOptions(GameShowPhase phase, const QList<Game*>& pool);

// Whether the game stays in the pool under the answer: the same test that counted it,
// so an answer's card shows the number of games that remain.
bool surveyAnswerKeeps(GameShowPhase phase, const QString& answerTitle, const Game& game);
