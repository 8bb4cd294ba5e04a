/*
 * Decides how far a toolbar must shrink to fit `space`. It first turns entries iconic, one label
 * rank at a time, until their width fits. If they still don't fit, it folds entries away one fold
 * rank at a time, counting room for the overflow button and its gap.
 */
#include "mainwindow/toolbar_fit.h"

#include <algorithm>

namespace {

bool below(int rank, int threshold)
{
    // An entry ranked Never is never iconic or folded.
    return rank != ToolbarFitEntry::Never && rank < threshold;
}

int neededWidth(const QList<ToolbarFitEntry>& entries, const ToolbarFit& fit, int spacing)
{
    int width = 0;
    int shown = 0;
    for (const ToolbarFitEntry& entry : entries) {
        if (below(entry.foldRank, fit.folded))
            continue;
        width += below(entry.labelRank, fit.labelsGiven) ? entry.iconic : entry.labelled;
        ++shown;
    }
    // Gaps fall only between shown entries, so three entries take two spacings and none take zero.
    return width + std::max(shown - 1, 0) * spacing;
}

// One past the highest rank that `rankOf` gives an entry.
template<typename Rank>
int rankCount(const QList<ToolbarFitEntry>& entries, Rank rankOf)
{
    int count = 0;
    for (const ToolbarFitEntry& entry : entries)
        count = std::max(count, rankOf(entry) + 1);
    return count;
}

} // namespace

ToolbarFit fitToolbar(const QList<ToolbarFitEntry>& entries, int space, int spacing, int overflowButton)
{
    const int labelRanks = rankCount(entries, [](const ToolbarFitEntry& entry) { return entry.labelRank; });
    const int foldRanks = rankCount(entries, [](const ToolbarFitEntry& entry) { return entry.foldRank; });
    ToolbarFit fit;
    while (fit.labelsGiven < labelRanks && neededWidth(entries, fit, spacing) > space)
        ++fit.labelsGiven;
    if (neededWidth(entries, fit, spacing) <= space)
        return fit;
    // The loop stops at foldRanks even when the toolbar still doesn't fit.
    while (fit.folded < foldRanks && neededWidth(entries, fit, spacing) + spacing + overflowButton > space)
        ++fit.folded;
    return fit;
}
