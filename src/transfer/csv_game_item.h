#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// One game row of the exchange table, as the file and Steam imports produce it and the
// rest of the import consumes it. Absent means the table had no value for the field.
struct CSVGameItem
{
    QString title;
    QString platform;
    std::optional<QString> genres;
    // The board column the game goes into, found or created by name.
    QString list;
    // The category raw text for a column that has to be created.
    std::optional<QString> listCategory;
    std::optional<qint64> metascore;
    std::optional<qint64> myRating;
    std::optional<QString> personalNotes;
    // Positive for a RAWG game, negated for an IGDB game.
    std::optional<qint64> rawgID;
    std::optional<QString> coverURL;
    std::optional<QString> verticalCoverURL;
    std::optional<double> timeToBeat;
    std::optional<QDateTime> releaseDate;
    std::optional<QDateTime> dateAdded;
    std::optional<QString> aboutGame;
    std::optional<double> purchasePrice;
    std::optional<QString> developer;
    std::optional<QString> publisher;
    std::optional<QString> ageRating;
    std::optional<QString> gameModes;
    std::optional<QString> franchise;
    std::optional<QStringList> customCovers;
    std::optional<QStringList> customVerticalCovers;
    std::optional<QStringList> customMemories;

    bool operator==(const CSVGameItem&) const = default;
};
// Each member moves by its bytes alone (implicitly shared Qt types, and optionals of
// them), so a list of a million rows grows by moving its memory, not row by row with no
// look at a stop in between.
Q_DECLARE_TYPEINFO(CSVGameItem, Q_RELOCATABLE_TYPE);
