#include "app/signalled_start.h"

#include "app/brindlemoor_app.h"
#include "app/quit_signals.h"

std::optional<QString> startQuittingOnSignals(BrindlemoorApp& brindlemoor, QuitSignals& quitSignals)
{
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &brindlemoor, &BrindlemoorApp::quitBySignal);
    std::optional<QString> fatalMessage = brindlemoor.start();
    // Not earlier: a quit announced inside the start's own event loop would be lost.
    quitSignals.startAnnouncing();
    return fatalMessage;
}
