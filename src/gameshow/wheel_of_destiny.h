#pragma once

#include "widgets/timed_steps.h"
#include "widgets/timed_value.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>

#include <optional>

class Game;
class GameShowMusic;
class WheelSounds;

// The wheel of destiny without its view: its slots, its spins and the winner card's
// buttons. A spin draws any slot, an empty one too, turns the wheel clockwise onto it
// for six seconds with ticks under it, lowers the music, sounds the choir as it stops
// and shows the winner half a second later. The winning game can be accepted; an empty
// slot can be spun again; either card can be turned down. Every button stops the sounds
// before it reports.
//
// The wheel's timed steps and motions are its own: destroying it drops the steps still
// waiting (and stops the sounds), so a show closed mid-spin hears no choir and sees no
// card. It holds its games weakly: a game deleted meanwhile is an empty slot. Main
// thread only.
class WheelOfDestiny : public QObject
{
    Q_OBJECT

public:
    // The course of a spin, in seconds after "SPIN".
    static constexpr double MusicDropAt = 3.8;
    static constexpr double ChoirAt = 6.0;
    static constexpr double RevealAt = 6.5;
    static constexpr float SpinMusicVolume = 0.2f;
    static constexpr double SpinMusicFade = 0.3;
    static constexpr double MusicDropFade = 2.0;
    // The winner card comes up on this spring.
    static constexpr Spring RevealSpring{0.6, 0.7};
    // The card goes, and "SPIN" comes back, on this one.
    static constexpr Spring SettleSpring{0.55, 1.0};

    // `random` draws the winners.
    WheelOfDestiny(const QList<Game*>& contenders, GameShowMusic& music, WheelSounds& sounds,
                   QRandomGenerator& random, Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~WheelOfDestiny() override;

    // "SPIN": false, changing nothing, while a spin runs or with no slots.
    bool spin();
    // The card's buttons; each is ignored while no card shows. "SPIN AGAIN" takes the card
    // away and keeps the wheel where it stopped. "ACCEPT DESTINY" reports the winning
    // game; "I MAKE MY OWN FATE" reports that the result is turned down.
    void spinAgain();
    void accept();
    void reject();

    int slotCount() const { return int(m_contenders.size()); }
    // The game of a slot; null for an empty slot or a game deleted since.
    Game* contender(int slot) const;
    QList<const Game*> contenders() const;

    // Degrees clockwise, at the clock's time: the slices turn by it, the lights by half.
    double rotationAngle() const;
    // Where the current spin ends (the angle itself when idle).
    double rotationTarget() const { return m_rotation.target(); }
    bool isSpinning() const { return m_spinning; }
    bool showsWinner() const { return m_showWinner; }
    std::optional<int> winningIndex() const { return m_winningIndex; }
    // The game the card shows; null for an empty slot.
    Game* winner() const;

    // How far the card and the "SPIN" button have come in, at the clock's time: 0 away,
    // 1 in place (above 1 while a spring overshoots).
    double cardPresence() const;
    double spinButtonPresence() const;
    // Whether anything moves at the clock's time.
    bool isMoving() const;
    Clock& clock() const { return m_steps.clock(); }

Q_SIGNALS:
    // A spin began, the card came or went.
    void stateChanged();
    void accepted(Game* game);
    void rejected();

private:
    void reveal();

    QList<QPointer<Game>> m_contenders;
    GameShowMusic& m_music;
    WheelSounds& m_sounds;
    QRandomGenerator& m_random;
    TimedSteps m_steps;
    TimedValue m_rotation;
    TimedValue m_card;
    TimedValue m_spinButton{1};
    bool m_spinning = false;
    bool m_showWinner = false;
    std::optional<int> m_winningIndex;
};
