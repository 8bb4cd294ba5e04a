// One frame of the game show's survey screen (beams, marquee lights, monitors and the
// board) and one of its curtain in motion, each in a 1920 × 1080 window at device pixel
// ratio 1, rendered offscreen into a picture as the window would paint it. The board is
// shown at rest and with its cards turning. Target: at most 10 ms per frame.
// Likewise one frame of the spinning wheel (the vortex, the turned slices and lights, the
// glows) and one of the winner card over the supernova, target at most 16 ms per frame;
// and the wheel's slices drawn into their layer, target at most 50 ms.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_game_show
#include "gameshow/curtain_transition_view.h"
#include "gameshow/game_show_music.h"
#include "gameshow/survey_board_view.h"
#include "gameshow/wheel_of_destiny.h"
#include "gameshow/wheel_of_destiny_view.h"
#include "gameshow/wheel_slice.h"
#include "gameshow/wheel_sounds.h"
#include "model/game.h"
#include "support/test_clock.h"
#include "widget_benchmark.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace {

const QSize kWindow(1920, 1080);
constexpr double kFrameSeconds = 1.0 / 60;

class SilentSoundOutput final : public WheelSoundOutput
{
public:
    void enqueue(Voice, const std::vector<float>&) override {}
    void stopVoice(Voice) override {}
    void playChoir(float) override {}
    void setChoirVolume(float) override {}
    void stopChoir() override {}
};

class SilentMusicSource final : public MusicSource
{
public:
    void setVolume(float) override {}
};

class SilentMusicOutput final : public MusicOutput
{
public:
    std::unique_ptr<MusicSource> playTheme(float) override { return std::make_unique<SilentMusicSource>(); }
    std::unique_ptr<MusicSource> playLoop(std::vector<float>, float) override
    {
        return std::make_unique<SilentMusicSource>();
    }
};

QList<SurveyOption> eightAnswers()
{
    const QStringList titles{"Action", "Role-playing (RPG)", "Adventure", "Shooter", "Strategy", "Puzzle", "Indie",
                             "SURPRISE ME!"};
    QList<SurveyOption> options;
    for (qsizetype i = 0; i < titles.size(); ++i)
        options.append({QUuid::createUuid(), titles[i], 40 - 4 * i});
    return options;
}

void renderFrame(QWidget& view, QImage& frame)
{
    QPainter painter(&frame);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
}

// Shown and drawn once, so that the pictures it keeps are ready, as after its first frame.
void showOffscreen(QWidget& view)
{
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(kWindow);
    view.show();
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    renderFrame(view, frame);
}

// Renders the view as its window would, one frame later each time.
void renderFrames(benchmark::State& state, QWidget& view, TestClock& clock)
{
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        clock.advance(kFrameSeconds);
        renderFrame(view, frame);
    }
}

struct SurveyScreen
{
    TestClock clock;
    WheelSounds sounds{std::make_unique<SilentSoundOutput>(), clock};
    QRandomGenerator random{7};
    SurveyBoardView view{sounds, clock, random};

    SurveyScreen()
    {
        view.askQuestion(QStringLiteral("WE SURVEYED YOUR BACKLOG...\nWHAT GENRE ARE WE PLAYING TODAY?"),
                         eightAnswers(), [](const SurveyOption&) {});
        showOffscreen(view);
        clock.advance(2);
    }
};

void BM_SurveyScreenFrame(benchmark::State& state)
{
    SurveyScreen screen;
    renderFrames(state, screen.view, screen.clock);
}
BENCHMARK(BM_SurveyScreenFrame)->Unit(benchmark::kMillisecond);

// Every card and the question mid-turn: each iteration starts from the same moment.
void BM_SurveyScreenFrameMidFlip(benchmark::State& state)
{
    SurveyScreen screen;
    screen.view.board().pick(0);
    screen.clock.advance(1.7);
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    renderFrame(screen.view, frame);
    for (auto _ : state)
        renderFrame(screen.view, frame);
}
BENCHMARK(BM_SurveyScreenFrameMidFlip)->Unit(benchmark::kMillisecond);

struct CurtainScreen
{
    TestClock clock;
    CurtainTransitionView view{{QStringLiteral("CALCULATING FATE"), QStringLiteral("SPINNING UP FATE ENGINE..."), {}, {}},
                               clock};

    CurtainScreen()
    {
        showOffscreen(view);
        clock.advance(0.3);
    }
};

// Falling, halfway down the window, after the first frame has drawn its patterns.
void BM_CurtainFrame(benchmark::State& state)
{
    CurtainScreen curtain;
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        renderFrame(curtain.view, frame);
}
BENCHMARK(BM_CurtainFrame)->Unit(benchmark::kMillisecond);

// A new curtain shown and its first frame drawn, with its drape, floor and title plate.
void BM_CurtainFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        CurtainScreen curtain;
}
BENCHMARK(BM_CurtainFirstFrame)->Unit(benchmark::kMillisecond);

// Five games with titles of every length and three empty slots.
struct WheelContenders
{
    std::vector<std::unique_ptr<Game>> games;
    QList<Game*> onWheel;

    WheelContenders()
    {
        for (const char* title : {"Celeste", "The Legend of Zelda: Tears of the Kingdom", "Hades",
                                  "Disco Elysium - The Final Cut", "Hollow Knight"}) {
            Game::Init init;
            init.title = QString::fromUtf8(title);
            games.push_back(std::make_unique<Game>(init));
            onWheel.append(games.back().get());
        }
        onWheel.append(QList<Game*>(3, nullptr));
    }
};

struct WheelScreen
{
    TestClock clock;
    WheelSounds sounds{std::make_unique<SilentSoundOutput>(), clock};
    GameShowMusic music{std::make_unique<SilentMusicOutput>(), clock};
    QRandomGenerator random{42};
    WheelContenders contenders;
    WheelOfDestinyView view{contenders.onWheel, music, sounds, random, clock};

    WheelScreen() { showOffscreen(view); }
};

// A second into a spin: the vortex racing, slices and lights turning.
void BM_WheelSpinningFrame(benchmark::State& state)
{
    WheelScreen screen;
    screen.view.wheel().spin();
    screen.clock.advance(1);
    renderFrames(state, screen.view, screen.clock);
}
BENCHMARK(BM_WheelSpinningFrame)->Unit(benchmark::kMillisecond);

// The winner card in place over the supernova and the wheel.
void BM_WheelWinnerCardFrame(benchmark::State& state)
{
    WheelScreen screen;
    screen.view.wheel().spin();
    screen.clock.advance(WheelOfDestiny::RevealAt + 2);
    renderFrames(state, screen.view, screen.clock);
}
BENCHMARK(BM_WheelWinnerCardFrame)->Unit(benchmark::kMillisecond);

void BM_WheelSliceLayer(benchmark::State& state)
{
    const WheelContenders contenders;
    const QList<const Game*> onWheel(contenders.onWheel.begin(), contenders.onWheel.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(wheelSlicesLayer(onWheel, 1, 1).constBits());
}
BENCHMARK(BM_WheelSliceLayer)->Unit(benchmark::kMillisecond);

void printSummary(const TimingReporter& r)
{
    // Every figure it names within the target.
    const auto within = [](const std::vector<double>& figures, double target) {
        return verdict(figures, std::all_of(figures.begin(), figures.end(), [target](double ms) { return ms <= target; }));
    };
    const double survey = r.time("BM_SurveyScreenFrame");
    const double flipping = r.time("BM_SurveyScreenFrameMidFlip");
    const double curtain = r.time("BM_CurtainFrame");
    std::printf("\nSurvey screen, one frame at 1920 x 1080: %.2f ms at rest, %.2f ms with every card turning "
                "(target at most 10 ms): %s\n",
                survey, flipping, within({survey, flipping}, 10));
    std::printf("Curtain in motion, one frame at 1920 x 1080: %.2f ms (target at most 10 ms): %s; "
                "its first frame with the patterns drawn: %.2f ms\n",
                curtain, within({curtain}, 10), r.time("BM_CurtainFirstFrame"));
    const double spinning = r.time("BM_WheelSpinningFrame");
    const double card = r.time("BM_WheelWinnerCardFrame");
    const double slices = r.time("BM_WheelSliceLayer");
    std::printf("Wheel, one frame at 1920 x 1080: %.2f ms spinning, %.2f ms with the winner card over the supernova "
                "(target at most 16 ms): %s\n",
                spinning, card, within({spinning, card}, 16));
    std::printf("Wheel slices drawn into their layer: %.2f ms (target at most 50 ms): %s\n", slices,
                within({slices}, 50));
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {}, printSummary, [] {});
}
