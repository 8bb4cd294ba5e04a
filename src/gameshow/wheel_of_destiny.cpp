/*
 * The wheel's model: a spin picks the winning slot at random before anything moves, eases the
 * rotation onto that slot, and queues the music drop, the choir and the reveal as timed steps on
 * `m_steps`. `reveal` ends the spin and springs the card in. The three card buttons only act while
 * `m_showWinner` is set, and each stops the sounds first. The view reads the rotation, the card
 * and the "SPIN" button as timed values at the clock's current time, so nothing here has to tick.
 */
#include "gameshow/wheel_of_destiny.h"

#include "gameshow/game_show_music.h"
#include "gameshow/wheel_sounds.h"
#include "gameshow/wheel_spin.h"
#include "model/game.h"

WheelOfDestiny::WheelOfDestiny(const QList<Game*>& contenders, GameShowMusic& music, WheelSounds& sounds,
                               QRandomGenerator& random, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_music(music)
    , m_sounds(sounds)
    , m_random(random)
    , m_steps(clock)
{
    // Kept as `QPointer`, so a game deleted later reads as null and its slot counts as empty.
    for (Game* game : contenders)
        m_contenders.append(game);
}

WheelOfDestiny::~WheelOfDestiny()
{
    m_sounds.stop();
}

bool WheelOfDestiny::spin()
{
    if (m_spinning || m_contenders.isEmpty())
        return false;
    const double now = m_steps.now();
    m_spinning = true;
    m_showWinner = false;
    m_card.jumpTo(0);
    m_spinButton.jumpTo(0);
    m_music.setVolume(SpinMusicVolume, SpinMusicFade);

    // `bounded(n)` returns a value in [0, n), and the empty case has already returned, so n is at
    // least 1. An empty slot can be drawn like any other.
    const int winner = int(m_random.bounded(quint32(m_contenders.size())));
    m_winningIndex = winner;
    m_steps.after(MusicDropAt, [this] { m_music.setVolume(0, MusicDropFade); });
    m_sounds.startSpinTicks(WheelSpin::Seconds);
    // The end angle is worked out from the current angle, so each spin carries on from where the
    // last one stopped.
    m_rotation.easeTo(WheelSpin::finalAngle(rotationAngle(), winner, slotCount()), now, WheelSpin::Seconds,
                      WheelSpin::easing());
    m_steps.after(ChoirAt, [this] { m_sounds.playChoir(); });
    m_steps.after(RevealAt, [this] { reveal(); });
    Q_EMIT stateChanged();
    return true;
}

void WheelOfDestiny::reveal()
{
    m_spinning = false;
    m_showWinner = true;
    m_card.springTo(1, m_steps.now(), RevealSpring);
    Q_EMIT stateChanged();
}

void WheelOfDestiny::spinAgain()
{
    if (!m_showWinner)
        return;
    m_sounds.stop();
    m_showWinner = false;
    m_card.springTo(0, m_steps.now(), SettleSpring);
    m_spinButton.springTo(1, m_steps.now(), SettleSpring);
    Q_EMIT stateChanged();
}

void WheelOfDestiny::accept()
{
    // Null for an empty or deleted slot. For such a slot the card's primary button spins again
    // instead of accepting.
    Game* game = winner();
    if (!m_showWinner || !game)
        return;
    m_sounds.stop();
    Q_EMIT accepted(game);
}

void WheelOfDestiny::reject()
{
    if (!m_showWinner)
        return;
    m_sounds.stop();
    Q_EMIT rejected();
}

Game* WheelOfDestiny::contender(int slot) const
{
    if (slot < 0 || slot >= m_contenders.size())
        return nullptr;
    Game* game = m_contenders[slot];
    // The slot is empty if the pointer was cleared by deletion or the game is no longer live.
    return game && game->isLive() ? game : nullptr;
}

QList<const Game*> WheelOfDestiny::contenders() const
{
    QList<const Game*> games;
    // Holds one entry per slot, nulls included, so list positions match the slot indices and
    // `m_winningIndex`.
    for (int slot = 0; slot < slotCount(); ++slot)
        games.append(contender(slot));
    return games;
}

double WheelOfDestiny::rotationAngle() const
{
    return m_rotation.valueAt(m_steps.now());
}

Game* WheelOfDestiny::winner() const
{
    // `m_winningIndex` is not cleared by `spinAgain`, so this keeps returning the last result
    // until the next spin.
    return m_winningIndex ? contender(*m_winningIndex) : nullptr;
}

double WheelOfDestiny::cardPresence() const
{
    return m_card.valueAt(m_steps.now());
}

double WheelOfDestiny::spinButtonPresence() const
{
    return m_spinButton.valueAt(m_steps.now());
}

bool WheelOfDestiny::isMoving() const
{
    const double now = m_steps.now();
    return m_rotation.isMovingAt(now) || m_card.isMovingAt(now) || m_spinButton.isMovingAt(now);
}
