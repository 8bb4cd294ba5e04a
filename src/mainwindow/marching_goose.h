#pragma once

#include <QList>
#include <QString>
#include <QUuid>

// One goose of the march: which drawing it is, when it sets off after its view appears,
// and how fast its honk plays.
struct MarchingGoose
{
    QUuid id;
    QString imageName;
    // Seconds.
    double delay = 0;
    float playbackRate = 1;

    bool operator==(const MarchingGoose&) const = default;
};

using MarchingFlock = QList<MarchingGoose>;
