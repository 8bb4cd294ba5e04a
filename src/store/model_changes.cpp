/*
 * Answers whether any updated game or column changed a given field, by testing that field's bit in
 * each record's change mask.
 */
#include "store/model_changes.h"

#include <algorithm>

bool ModelChanges::anyGameChanged(int field) const
{
    // Field 3 tests bit value 8; fields must stay below 32 for the shift to fit the mask.
    return std::any_of(updatedGames.cbegin(), updatedGames.cend(), [field](quint32 mask) { return mask & (1u << field); });
}

bool ModelChanges::anyColumnChanged(int field) const
{
    return std::any_of(updatedColumns.cbegin(), updatedColumns.cend(), [field](quint32 mask) { return mask & (1u << field); });
}
