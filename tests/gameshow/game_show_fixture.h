#pragma once

#include "fake_audio_outputs.h"
#include "gameshow/game_show_flow.h"
#include "gameshow/game_show_music.h"
#include "gameshow/wheel_sounds.h"
#include "store/model_context.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSettings>

#include <functional>
#include <memory>

// A library in a fresh store, the two managers on fakes and a test clock, and a flow
// drawing from a seeded generator. The stored mute flag starts off.
class GameShowFixture : public ::testing::Test
{
protected:
    GameShowFixture()
        : m_music(std::make_unique<FakeMusicOutput>(musicLog, clock), clock)
        , m_sounds(std::make_unique<FakeWheelSoundOutput>(soundLog, clock), clock)
    {
        QSettings().remove(QStringLiteral("gameShowIsMuted"));
    }

    void SetUp() override
    {
        m_context = openLibrary(m_dir.filePath(QStringLiteral("default.store")));
        ASSERT_TRUE(m_context);
    }

    void TearDown() override { QSettings().remove(QStringLiteral("gameShowIsMuted")); }

    BoardColumn* addColumn(ColumnCategory category, const QString& name = QStringLiteral("Column"))
    {
        return ::addColumn(*m_context, name, m_context->columns().size(), category);
    }

    // A game with nothing set but what `set` sets.
    Game* addGame(BoardColumn* column, const std::function<void(Game&)>& set = {})
    {
        Game* game = ::addGame(*m_context, column, QStringLiteral("Game %1").arg(m_context->games().size() + 1));
        if (set)
            set(*game);
        return game;
    }

    // A backlog column of `count` games with nothing set.
    QList<Game*> addBacklog(int count)
    {
        BoardColumn* column = addColumn(ColumnCategory::Backlog, QStringLiteral("Backlog"));
        QList<Game*> games;
        for (int i = 0; i < count; ++i)
            games.append(addGame(column));
        return games;
    }

    // A show drawing from `seed`, started on the library's columns.
    std::unique_ptr<GameShowFlow> startShow(quint32 seed = 1)
    {
        m_random = QRandomGenerator(seed);
        auto flow = std::make_unique<GameShowFlow>(m_music, m_sounds, m_random);
        flow->start(m_context->columns());
        return flow;
    }

    static SurveyOption surpriseMe(const GameShowFlow& flow) { return flow.options().last(); }

    ModelContext& context() { return *m_context; }
    GameShowMusic& music() { return m_music; }
    WheelSounds& sounds() { return m_sounds; }

    TestClock clock;
    MusicLog musicLog;
    SoundLog soundLog;

private:
    TempDir m_dir;
    std::unique_ptr<ModelContext> m_context;
    GameShowMusic m_music;
    WheelSounds m_sounds;
    QRandomGenerator m_random;
};
