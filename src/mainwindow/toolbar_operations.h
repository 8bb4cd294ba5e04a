#pragma once

#include "mainwindow/collection_exports.h"

#include <functional>

// What the toolbar calls in other parts of the program. An entry whose operation is not
// set is not shown (nor is a menu or group left empty), so each part of the program
// appears in the toolbar as soon as its operation is plugged in.
struct ToolbarOperations
{
    // "About": opens the About window, or brings it to the front.
    std::function<void()> openAbout;
    // "Backlog Roulette": set once the window can show the game show and its curtains.
    std::function<void()> startBacklogRoulette;
    // "Export Backup Package".
    std::function<void()> exportBackupPackage;
    // "Export Magazine PDF" and "Export Infographic One Sheet".
    CatalogGenerator generateCatalog;
    PosterExporter exportPoster;
    // "Refresh Metadata" of the Actions menu.
    std::function<void()> refreshSelectedGames;
    // The goose pop-in that "Move to..." raises when games arrive in a finished column;
    // no entry of its own.
    std::function<void()> showToastyGoose;
};
