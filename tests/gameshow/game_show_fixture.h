#pragma once

#include "fake_audio_outputs.h"
#include "gameshow/game_show_flow.h"
#include "gameshow/game_show_music.h"
#include "gameshow/wheel_sounds.h"
#include "store/model_context.h"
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
        ModelContext::OpenResult opened = ModelContext::open(m_dir.filePath(QStringLiteral("default.store")));
        ASSERT_TRUE(opened.context);
        m_context = std::move(opened.context);
    }

    void TearDown() override { QSettings().remove(QStringLiteral("gameShowIsMuted")); }

    BoardColumn* addColumn(ColumnCategory category, const QString& name = QStringLiteral("Column"))
    {
        auto* column = new BoardColumn(name, m_context->columns().size(), QStringLiteral("#5E5CE6"), category);
        m_context->insert(column);
        return column;
    }

    Game* addGame(BoardColumn* column, const std::function<void(Game::Init&)>& fill = {})
    {
        Game::Init init;
        init.title = QStringLiteral("Game %1").arg(m_context->games().size() + 1);
        if (fill)
            fill(init);
        init.column = column;
        auto* game = new Game(init);
        m_context->insert(game);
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
