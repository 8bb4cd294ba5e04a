#pragma once

#include <functional>

class AppPaths;
class Clock;
class MainWindow;
class ShowAudio;

// Plugs the parts of the program into the main window: the factories of the sheets its
// state opens, the operations its toolbar calls and the hooks of its board. An entry
// whose part is not plugged in here stays hidden.
void plugInSubsystems(MainWindow& window, const AppPaths& paths, std::function<void()> openAboutWindow);

// Plugs "Backlog Roulette" in: the toolbar starts it, and each show plays through the
// application's one music and sound manager, its timed steps on `clock`.
void plugInGameShow(MainWindow& window, ShowAudio& audio, Clock& clock);
