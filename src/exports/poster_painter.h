#pragma once

#include <QImage>

class QPainter;
struct PosterContent;

// The collection poster painted in points on any painter, 1920 × 1080 from its origin:
// the dark background, the header, the middle row, "THE GREAT EIGHT", the character and
// value row and the footer, where `layoutPoster` puts them.

// The application's icon heads it when there is one (loadAppIcon).
void paintPoster(QPainter& painter, const PosterContent& content);

// The poster at scale 2: an image of 3840 × 2160 pixels at device pixel ratio 2.
QImage renderPoster(const PosterContent& content);
