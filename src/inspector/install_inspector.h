#pragma once

#include "inspector/inspector_environment.h"

class ContentView;

// Puts the inspector into the window: a GameDetailsPanel in the inspector slot, handed
// each newly selected game while it shows (so its width, sheets and a running refresh
// carry over), and the media store's resolver for the start-up adoption of local covers.
void installInspector(ContentView& view, InspectorEnvironment environment);
