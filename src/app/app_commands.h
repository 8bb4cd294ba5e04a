#pragma once

#include <functional>

class QMainWindow;

// The application's menu commands in a window's menu bar: File > "Add Game..." (Ctrl+N),
// which posts "TriggerAddGame" (there is no command that opens another library window),
// and "About Brindlemoor", which runs `openAboutWindow`.
void installAppCommands(QMainWindow& window, const std::function<void()>& openAboutWindow);
