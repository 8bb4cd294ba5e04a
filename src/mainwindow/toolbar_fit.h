#pragma once

#include <QList>

// One entry of a toolbar row as the fit sees it: its widths, and when it gives way.
struct ToolbarFitEntry
{
    static constexpr int Never = -1;

    int labelled = 0; // its width showing its label (or all it ever shows)
    int iconic = 0;   // its width showing its symbol alone, when it has a label to give
    // Entries give up their label in the order of this rank, equal ranks together.
    int labelRank = Never;
    // Entries fold away into the overflow in the order of this rank, the least used first.
    int foldRank = Never;
};

// How far a row gives way to fit its width: the entries whose label rank is below
// `labelsGiven` show their symbol alone, and those whose fold rank is below `folded` go
// into the overflow.
struct ToolbarFit
{
    int labelsGiven = 0;
    int folded = 0;

    bool operator==(const ToolbarFit&) const = default;
};

// The least giving way that fits `space`: labels give way to symbols first, one rank at a
// time, and only with every label given do entries fold, one rank at a time, until the
// rest fits beside the overflow's button. Entries stand `spacing` apart. Where even that
// fails, everything that can give way has.
ToolbarFit fitToolbar(const QList<ToolbarFitEntry>& entries, int space, int spacing, int overflowButton);
