#include "model/console_generation.h"
#include "model/game.h"
// placeholder until the classification lands
ConsoleGeneration Game::consoleGeneration() const { return ConsoleGeneration::Unknown; }
bool Game::isHandheld() const { return false; }
double Game::estimatedMSRP() const { return 0; }
double Game::collectionValue() const { return 0; }
