#pragma once

#include "inspector/custom_media_type.h"
#include "inspector/inspector_services.h"
#include "inspector/media_store.h"
#include "widgets/timed_steps.h"

#include <QStringList>

#include <functional>

class Game;
class ModelContext;
class QDialog;
class QWidget;

// Asks the user for image files in a file panel that allows several; empty when cancelled.
QStringList pickImageFiles(QWidget* parent);

// What the inspector needs of the application: the media store, the services, the file
// panel for images, and the sheets of other parts that it opens.
struct InspectorEnvironment
{
    MediaStore media;
    InspectorServices services;
    std::function<QStringList(QWidget* parent)> pickImages = pickImageFiles;
    // Makes the fix-match sheet for a game. The inspector's fix-match button shows only
    // while this is set.
    std::function<QDialog*(Game* game, QWidget* parent)> makeFixMatchSheet = nullptr;
    // Times the pause that ends a burst of typing in the inspector's text editors.
    Clock* typingClock = &Clock::system();
};

// Lets the user pick images and adds them to the game as `kind` (see
// MediaStore::addCustomMedia), with the vertical-cover follow-up for a new main cover.
// The inspector's add menu and the release timeline both add through here.
void addCustomMedia(Game* game, CustomMediaType kind, ModelContext* undoManager,
                    const InspectorEnvironment& environment, QWidget* parent);
