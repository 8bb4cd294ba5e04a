#pragma once

#include <array>

// The columns of the exchange table in the order the writer emits them.
enum class CSVColumn {
    Title,
    Platform,
    Genres,
    CurrentColumn,
    ColumnCategory,
    Metascore,
    MyRating,
    PersonalNotes,
    RawgID,
    CoverURL,
    VerticalCoverURL,
    TimeToBeat,
    ReleaseDate,
    DateAdded,
    AboutGame,
    PurchasePrice,
    Developer,
    Publisher,
    AgeRating,
    GameModes,
    Franchise,
    CustomCovers,
    CustomVerticalCovers,
    CustomMemories,
};
inline constexpr int CSVColumnCount = 24;

// The header cells; the reader's keys are these in lower case.
inline constexpr std::array<const char*, CSVColumnCount> CSVHeaders = {
    "Title", "Platform", "Genres", "Current Column", "Column Category", "Metascore", "My Rating",
    "Personal Notes", "RAWG ID", "Cover URL", "Vertical Cover URL", "Time To Beat", "Release Date",
    "Date Added", "About Game", "Purchase Price", "Developer", "Publisher", "Age Rating", "Game Modes",
    "Franchise", "Custom Covers", "Custom Vertical Covers", "Custom Memories",
};
