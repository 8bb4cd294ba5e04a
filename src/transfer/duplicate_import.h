#pragma once

// The import's side of the "Duplicates Found" alert: the three answers to the rows that
// wait for the user (some of them already in the library). Each answer leaves no rows
// pending and closes the question.
class DuplicateImport
{
public:
    virtual ~DuplicateImport() = default;

    // Imports the pending rows that are not in the library yet; returns at once.
    virtual void importSkippingDuplicates() = 0;
    // Imports every pending row, its own copy of them; returns at once.
    virtual void importAllPending() = 0;
    virtual void cancelPendingImport() = 0;
};
