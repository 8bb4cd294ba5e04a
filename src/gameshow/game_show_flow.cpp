/*
 * Runs one show as a sequence of steps, with the views kept apart. start gathers the pool and
 * shuffles the four survey phases. Each answer narrows the pool, and advance either moves on to
 * the next phase or raises the curtain. enterWheelPhase fills the wheel, and acceptDestiny or
 * exitShow ends the show. The views follow along through the signals and read the question,
 * options, pool and wheel back through the getters. Games are held through QPointer and filtered
 * by isPresent on every read, so deleted or dead games drop out with no extra bookkeeping.
 */
#include "gameshow/game_show_flow.h"

#include "gameshow/game_show_music.h"
#include "gameshow/wheel_sounds.h"
#include "model/board_column.h"
#include "model/game.h"

#include <QSettings>

#include <utility>

namespace {

const QString& mutedSettingKey()
{
    static const QString key = QStringLiteral("gameShowIsMuted");
    return key;
}

constexpr float WheelMusicVolume = 0.2f;
constexpr double WheelMusicFade = 1.0;
constexpr double ShowMusicFadeIn = 0.2;

// A game counts only while it still exists and reports itself live.
bool isPresent(const QPointer<Game>& game)
{
    return game && game->isLive();
}

// Fisher-Yates.
template <class T>
void shuffleInPlace(QList<T>& items, QRandomGenerator& random)
{
    // Each step swaps item i with a random index from 0 to i (bounded excludes its bound); lists
    // of zero or one item are left as they are.
    for (qsizetype i = items.size() - 1; i > 0; --i)
        std::swap(items[i], items[qsizetype(random.bounded(quint32(i + 1)))]);
}

bool excludedFromShow(const BoardColumn& column)
{
    const ColumnCategory category = column.category();
    return category == ColumnCategory::Finished || category == ColumnCategory::Abandoned
           || category == ColumnCategory::Wishlist;
}

} // namespace

GameShowFlow::GameShowFlow(GameShowMusic& music, WheelSounds& sounds, QRandomGenerator& random, QObject* parent)
    : QObject(parent)
    , m_music(music)
    , m_sounds(sounds)
    , m_random(random)
{
}

void GameShowFlow::start(const QList<BoardColumn*>& columns)
{
    const bool muted = isMuted();
    m_music.setMuted(muted);
    // Every show opens at the same level, whatever the last show's spin left.
    m_music.setVolume(GameShowMusic::ShowStartVolume, ShowMusicFadeIn);
    m_sounds.setMuted(muted);
    m_sounds.applyMute();

    m_sequence = {GameShowPhase::Length, GameShowPhase::Genre, GameShowPhase::Console, GameShowPhase::Era};
    shuffleInPlace(m_sequence, m_random);
    m_sequenceIndex = 0;
    // The phase is set directly, so start neither emits phaseChanged nor applies the wheel's
    // volume drop, even when the previous show ended on the wheel.
    m_phase = m_sequence.first();

    // The setVolume above has already stored 0.5 as the remembered level, even when nothing was
    // playing, and startMusic starts at that level.
    m_music.startMusic();

    m_pool.clear();
    for (const BoardColumn* column : columns) {
        // Null columns, dead columns and excluded columns add no games.
        if (!column || !column->isLive() || excludedFromShow(*column))
            continue;
        for (Game* game : column->games())
            m_pool.append(game);
    }
    refreshQuestion();
}

void GameShowFlow::answer(const SurveyOption& option)
{
    if (m_phase == GameShowPhase::Wheel || m_curtainActive || m_sequence.isEmpty())
        return;
    // "SURPRISE ME!" neither records an answer nor narrows the pool, but it still moves the show
    // on.
    if (option.title != surpriseMeTitle()) {
        m_selected[size_t(m_phase)] = option;
        QList<QPointer<Game>> kept;
        // Filtering from pool() also drops games that have vanished, so m_pool shrinks to live
        // games here.
        for (Game* game : pool()) {
            if (surveyAnswerKeeps(m_phase, option.title, *game))
                kept.append(game);
        }
        m_pool = std::move(kept);
    }
    advance();
}

void GameShowFlow::advance()
{
    // With four questions, index 3 is the last one. A pool of zero or one game goes straight to
    // the curtain, whatever question is on screen.
    if (pool().size() > 1 && m_sequenceIndex < m_sequence.size() - 1) {
        ++m_sequenceIndex;
        setPhase(m_sequence[m_sequenceIndex]);
        refreshQuestion();
        return;
    }
    // From here on, answer does nothing until the curtain ends.
    m_curtainActive = true;
    Q_EMIT curtainActiveChanged(true);
}

void GameShowFlow::enterWheelPhase()
{
    // A second call keeps the wheel already drawn.
    if (m_phase == GameShowPhase::Wheel)
        return;
    QList<Game*> drawn = pool();
    shuffleInPlace(drawn, m_random);
    m_contenders.clear();
    // A pool of 5 fills slots 0 to 4 and leaves 5 to 7 null; a pool of 12 puts 8 of its shuffled
    // games on the wheel.
    for (qsizetype i = 0; i < WheelSlots; ++i)
        m_contenders.append(i < drawn.size() ? drawn[i] : nullptr);
    setPhase(GameShowPhase::Wheel);
}

void GameShowFlow::endCurtain()
{
    if (!m_curtainActive)
        return;
    m_curtainActive = false;
    Q_EMIT curtainActiveChanged(false);
}

void GameShowFlow::acceptDestiny(Game* winner)
{
    m_music.fadeOut(WheelExitFade);
    Q_EMIT exitRequested(winner && winner->isLive() ? winner : nullptr);
}

void GameShowFlow::exitShow(double fadeDuration)
{
    m_music.fadeOut(fadeDuration);
    Q_EMIT exitRequested(nullptr);
}

void GameShowFlow::toggleMute()
{
    const bool muted = !isMuted();
    // The setting is written first, so isMuted and the next start see the new value. Re-asking for
    // the remembered level then ramps to 0 when muting, or back up when unmuting.
    QSettings().setValue(mutedSettingKey(), muted);
    m_music.setMuted(muted);
    m_music.setVolume(m_music.lastTargetVolume(), ShowMusicFadeIn);
    m_sounds.setMuted(muted);
    m_sounds.applyMute();
    Q_EMIT mutedChanged(muted);
}

std::optional<SurveyOption> GameShowFlow::selectedAnswer(GameShowPhase phase) const
{
    return phase == GameShowPhase::Wheel ? std::nullopt : m_selected[size_t(phase)];
}

QList<Game*> GameShowFlow::pool() const
{
    QList<Game*> games;
    for (const QPointer<Game>& game : m_pool) {
        if (isPresent(game))
            games.append(game);
    }
    return games;
}

bool GameShowFlow::isMuted() const
{
    return QSettings().value(mutedSettingKey(), false).toBool();
}

QList<Game*> GameShowFlow::wheelContenders() const
{
    QList<Game*> wheel;
    for (const QPointer<Game>& game : m_contenders)
        wheel.append(isPresent(game) ? game.data() : nullptr);
    return wheel;
}

void GameShowFlow::refreshQuestion()
{
    const QList<Game*> games = pool();
    m_question = surveyQuestionText(m_phase, m_sequenceIndex, int(m_sequence.size()), games.size());
    m_options = surveyOptions(m_phase, games);
    Q_EMIT questionChanged();
}

void GameShowFlow::setPhase(GameShowPhase phase)
{
    // Setting the same phase again emits nothing and leaves the volume alone.
    if (m_phase == phase)
        return;
    m_phase = phase;
    if (phase == GameShowPhase::Wheel)
        m_music.setVolume(WheelMusicVolume, WheelMusicFade);
    Q_EMIT phaseChanged(phase);
}
