#pragma once

#include "gameshow/survey.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>

#include <array>
#include <optional>

class BoardColumn;
class Game;
class GameShowMusic;
class WheelSounds;

// The flow of one "Backlog Roulette" show, without its views: it gathers the games in
// the running (the pool), asks up to four survey questions in a random order, narrows the
// pool by each answer, asks for the curtain, puts up to eight of the remaining games on
// the wheel and reports the game the user accepts, or none. It drives the shared music
// and sound managers and keeps the mute flag in the settings. It never changes a game
// or a column.
//
// The pool and the wheel hold their games weakly: a game deleted during the show drops
// out of the pool, and on the wheel it leaves an empty slot. Main thread only.
class GameShowFlow : public QObject
{
    Q_OBJECT

public:
    static constexpr int WheelSlots = 8;
    // How long the music fades when the wheel's result is taken or turned down, and when
    // the show is closed.
    static constexpr double WheelExitFade = 1.2;
    static constexpr double CloseFade = 1.0;

    // `random` draws the question order and the wheel's games (and the wheel's winner).
    GameShowFlow(GameShowMusic& music, WheelSounds& sounds, QRandomGenerator& random = *QRandomGenerator::global(),
                 QObject* parent = nullptr);

    // The show opens: both managers get the stored mute flag, the questions are put in a
    // random order, the music starts at its show level, the pool is gathered from the
    // games of every column that is not finished, abandoned or wishlist, and the first
    // question is asked (whatever the size of the pool).
    void start(const QList<BoardColumn*>& columns);
    // The survey board's pick: records the answer and narrows the pool ("SURPRISE ME!"
    // does neither), then asks the next question while at least two games remain, or
    // asks for the curtain. Ignored once the survey is over.
    void answer(const SurveyOption& option);
    // The curtain is down: up to eight games of the pool, drawn at random, take the
    // wheel's first slots and the rest stay empty; the music drops to 0.2 over 1 s.
    void enterWheelPhase();
    // The curtain has risen again.
    void endCurtain();
    // The wheel's "ACCEPT DESTINY": the music fades over 1.2 s and the show reports the
    // game at once (none if it has been deleted meanwhile).
    void acceptDestiny(Game* winner);
    // The wheel's "I MAKE MY OWN FATE" (1.2 s), the close button or Escape (1 s): the
    // music fades over `fadeDuration` seconds and the show reports no game at once.
    void exitShow(double fadeDuration);
    // The mute button: flips the stored flag and hands it to both managers.
    void toggleMute();

    GameShowPhase phase() const { return m_phase; }
    // The four survey questions in this show's order.
    const QList<GameShowPhase>& surveySequence() const { return m_sequence; }
    int sequenceIndex() const { return m_sequenceIndex; }
    // The question on screen and its answers.
    const QString& question() const { return m_question; }
    const QList<SurveyOption>& options() const { return m_options; }
    std::optional<SurveyOption> selectedAnswer(GameShowPhase phase) const;
    // The games still in the running that still exist.
    QList<Game*> pool() const;
    bool isCurtainActive() const { return m_curtainActive; }
    bool isMuted() const;
    // The eight slots of the wheel; an empty or vanished game is null.
    QList<Game*> wheelContenders() const;
    QRandomGenerator& random() const { return m_random; }

Q_SIGNALS:
    // A new question and its answers are on screen.
    void questionChanged();
    // The survey-to-wheel curtain comes (true) or goes (false).
    void curtainActiveChanged(bool active);
    // A new question's phase, or the wheel.
    void phaseChanged(GameShowPhase phase);
    void mutedChanged(bool muted);
    // The show is over, with the accepted game or none; the creator removes the views.
    void exitRequested(Game* winner);

private:
    void refreshQuestion();
    void advance();
    void setPhase(GameShowPhase phase);

    GameShowMusic& m_music;
    WheelSounds& m_sounds;
    QRandomGenerator& m_random;

    QList<GameShowPhase> m_sequence;
    int m_sequenceIndex = 0;
    GameShowPhase m_phase = GameShowPhase::Length;
    QList<QPointer<Game>> m_pool;
    bool m_curtainActive = false;
    std::array<std::optional<SurveyOption>, 4> m_selected;
    QString m_question;
    QList<SurveyOption> m_options;
    QList<QPointer<Game>> m_contenders;
};
