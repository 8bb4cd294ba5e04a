#pragma once

#include <QString>

class ContentViewState;

// What the toolbar's board group shows: the progress of the first long operation that
// runs, by priority (a bulk refresh, then an import, then a PDF catalogue), or else the
// selection tools. A progress display hides the selection tools without ending select mode.
struct BoardGroupDisplay
{
    enum class Kind { RefreshProgress, ImportProgress, PDFProgress, SelectionTools };
    Kind kind = Kind::SelectionTools;
    QString progressText; // empty for the selection tools

    bool operator==(const BoardGroupDisplay&) const = default;
};

BoardGroupDisplay boardGroupDisplay(const ContentViewState& state);
