#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

// Puts the entries in ascending order of their keys, equal keys in the order they came:
// what std::stable_sort on the keys gives, in time linear in the entries, so the order
// costs the same per entry however large the library.
void sortByKeyStably(std::vector<std::pair<qint64, size_t>>& entries);
