#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct GameFacts;

// The library read as a role-playing character: six ability scores from 1 to 20, the
// two strongest abilities (strongest first) and the class that pair names.
struct ArchetypeProfile
{
    int str = 1;
    int dex = 1;
    int con = 1;
    int int_ = 1; // INT; the trailing underscore only dodges the keyword
    int wis = 1;
    int cha = 1;
    QStringList topStats;
    QString dndClass;
    QString classTitle;
    QString description;
};

// Scores the abilities from the games' genre texts; no profile for no games. Reads
// nothing but GameFacts::genres, so the order of the games does not matter.
std::optional<ArchetypeProfile> makeArchetypeProfile(const std::vector<GameFacts>& facts);
// The same from the genre texts alone, one per game (an export's snapshot).
std::optional<ArchetypeProfile> makeArchetypeProfile(const QStringList& genreTexts);
