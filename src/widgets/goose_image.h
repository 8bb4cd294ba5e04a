#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Our six goose drawings, "Goose_01" to "Goose_06": portraits on a transparent
// background, 2 wide to 3 high, facing right, feet on the bottom edge.
inline constexpr int GooseImageCount = 6;

// The name of goose `number`, from 1: "Goose_01".
QString gooseImageName(int number);

// The goose of that name drawn as large as fits in `box` (pixels) keeping its
// proportions; null for a name we have no drawing of.
QImage gooseImage(const QString& name, const QSize& box);
