#pragma once

#include <functional>

class AppPaths;
class CredentialStore;
class MainWindow;

// Plugs the parts of the program into the main window: the factories of the sheets its
// state opens and the operations its toolbar calls. An entry whose part is not plugged
// in here stays hidden. `credentials` must outlive the window.
void plugInSubsystems(MainWindow& window, CredentialStore& credentials, const AppPaths& paths,
                      std::function<void()> openAboutWindow);
