#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One family badge of a game card: a short label on a coloured chip.
struct PlatformBadge
{
    QString label;
    QColor color;

    friend bool operator==(const PlatformBadge&, const PlatformBadge&) = default;
};

// The family badges of a comma-separated platform text, each at most once, in the fixed
// order PS, XB, N, S, PC, M, R ("R" for any platform of no known family; "custom" and
// empty names give none).
QList<PlatformBadge> platformBadges(const QString& platforms);
