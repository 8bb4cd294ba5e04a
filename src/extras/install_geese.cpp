#include "extras/install_geese.h"

#include "extras/goose_pop_in.h"
#include "extras/konami_code.h"
#include "extras/konami_key_monitor.h"
#include "extras/konami_show.h"
#include "extras/marching_goose_view.h"
#include "mainwindow/content_view.h"
#include "mainwindow/startup_tasks.h"
#include "widgets/goose_image.h"
#include "widgets/honk.h"
#include "widgets/sound_player.h"

#include <QApplication>
#include <QPointer>
#include <QtConcurrent>

#include <memory>

namespace {

// The columns show the goose 500 points high, sharp at twice the pixels.
constexpr QSize PopInGoosePixels(1000, 1000);

} // namespace

GeeseHooks installGeese(ContentView& content)
{
    auto* show = new KonamiShow(content.state(), Clock::system(), &content);
    content.setGooseViewFactory(
        [](const MarchingGoose& goose, double windowWidth) { return new MarchingGooseView(goose, windowWidth); });
    content.setKeyMonitorInstaller(
        [show](double) { return std::make_unique<KonamiKeyMonitor>(*show, KonamiKeyBuffer::shared()); });

    // One honk for every pop-in, made once the window's first frame is shown, so that it
    // is ready to sound by the first pop-in without holding up that frame (made then if
    // a pop-in comes sooner). Its sound is synthesised on a worker meanwhile.
    auto honk = std::make_shared<QPointer<SoundPlayer>>();
    const auto makeHonk = [honk, &content]() -> SoundPlayer* {
        if (!*honk) {
            if (const QString file = honkSoundFile(); !file.isEmpty())
                *honk = new SoundPlayer(file, 1.0, &content);
        }
        return *honk;
    };
    content.startupTasks().whenFirstFrameShown([makeHonk, &content] {
        QtConcurrent::run(honkSoundFile).then(&content, [makeHonk](const QString&) { makeHonk(); });
    });
    auto* popIn = new GoosePopIn(
        content.state(),
        [makeHonk] {
            if (SoundPlayer* player = makeHonk())
                player->play();
            else
                QApplication::beep();
        },
        Clock::system(), &content);
    return {.showToastyGoose = [popIn] { popIn->show(); },
            .gooseImage = [](const QString& name) { return gooseImage(name, PopInGoosePixels); }};
}
