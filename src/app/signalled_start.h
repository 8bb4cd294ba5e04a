#pragma once

#include <QString>

#include <optional>

class BrindlemoorApp;
class QuitSignals;

// Starts the application as its entry does, with the signals that end a session running
// its quit. Returns what `BrindlemoorApp::start` does.
std::optional<QString> startQuittingOnSignals(BrindlemoorApp& brindlemoor, QuitSignals& quitSignals);
