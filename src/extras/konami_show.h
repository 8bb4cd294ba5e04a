#pragma once

#include "mainwindow/marching_goose.h"
#include "widgets/timed_steps.h"

#include <QObject>

class ContentViewState;

// Starts the march of the geese on the window's state, and ends it 14 s later, 0.5 s
// after the last goose has left. The window draws the march from the state; Escape and a
// click on the dark layer end it early.
class KonamiShow : public QObject
{
    Q_OBJECT

public:
    static constexpr double ShowSeconds = 14.0;

    explicit KonamiShow(ContentViewState& state, Clock& clock = Clock::system(), QObject* parent = nullptr);

    ContentViewState& state() const { return m_state; }

    // Nothing happens with Fun Mode off, or while the game show or its curtains hold the
    // window. A march started while one runs replaces its geese with six new ones and runs
    // its own 14 s.
    void start();

private:
    ContentViewState& m_state;
    TimedSteps m_end;
};

// Six geese, "Goose_01" to "Goose_06", each setting off 1.4 s after the one before, their
// honks from 0.75 to 1.5 times as fast.
MarchingFlock makeMarchingFlock();
