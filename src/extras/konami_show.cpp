#include "extras/konami_show.h"

#include "mainwindow/content_view_state.h"
#include "mainwindow/game_show_sequence.h"
#include "widgets/goose_image.h"

namespace {

constexpr double GooseSpacingSeconds = 1.4;
constexpr float HonkRates[] = {0.75f, 0.9f, 1.0f, 1.15f, 1.3f, 1.5f};

} // namespace

KonamiShow::KonamiShow(ContentViewState& state, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_end(clock)
{
    // However a march ends, its timer goes with it, so it can't end a later one.
    connect(&m_state, &ContentViewState::isKonamiActiveChanged, this, [this](bool active) {
        if (!active)
            m_end.cancel();
    });
}

void KonamiShow::start()
{
    // The game show holds the window and takes no other command; a march may start over.
    if (!m_state.isFunEnabled() || GameShowSequence::mode(m_state) != GameShowMode::Normal)
        return;
    m_end.cancel();
    m_state.setKonamiActive(true);
    m_state.setMarchingFlock(makeMarchingFlock());
    m_end.after(ShowSeconds, [this] { m_state.endKonamiShow(); });
}

MarchingFlock makeMarchingFlock()
{
    MarchingFlock flock;
    for (int i = 0; i < int(std::size(HonkRates)); ++i)
        flock.append({QUuid::createUuid(), gooseImageName(i + 1), i * GooseSpacingSeconds, HonkRates[i]});
    return flock;
}
