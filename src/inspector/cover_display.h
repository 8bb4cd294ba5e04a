#pragma once

#include <QString>

class GameDetailsPanelState;
class MediaStore;

// The text the inspector's cover header loads for a stored cover: the resolved media
// reference without any cover marker.
QString coverDisplayString(const MediaStore& media, const QString& storedCoverURL);

// The height of the cover box that shows no picture: a 16:9 box as wide as the rows.
double emptyCoverBoxHeight(double rowWidth);

// Opens the full-size viewer on the shown game's cover, resolved with its marker kept;
// nothing for a game without a cover.
void openCoverViewer(GameDetailsPanelState& panel);
