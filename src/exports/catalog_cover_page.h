#pragma once

#include <QImage>
#include <QString>

class QPainter;

// The application's icon, `pixels` square: the drawing "AppIcon" among our resources,
// else the application's window icon; null when there is neither.
QImage loadAppIcon(int pixels, const QString& drawing = QStringLiteral(":/icons/AppIcon.svg"));

// The catalogue's cover: a glowing controller, "MY GAME COLLECTION", the number of
// titles ("1 Titles" too) and the signature with the application's icon, or the folder
// symbol when `appIcon` is null.
void paintCatalogCover(QPainter& painter, qint64 gameCount, const QImage& appIcon);
