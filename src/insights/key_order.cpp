#include "insights/key_order.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDigits = 8; // a key read a byte at a time
constexpr size_t kRadix = 256;

// Byte `digit` of the key, counted from the lowest. Flipping the sign bit orders the
// negative keys (dates before 1970) before the others as plain unsigned numbers.
size_t digitOf(qint64 key, int digit)
{
    return size_t(((quint64(key) ^ (quint64(1) << 63)) >> (8 * digit)) & (kRadix - 1));
}

} // namespace

void sortByKeyStably(std::vector<std::pair<qint64, size_t>>& entries)
{
    // Least significant byte first: each pass keeps the order of the one before among
    // equal bytes, so after the last the keys are in order and equal keys in input order.
    std::array<std::array<size_t, kRadix>, kDigits> counts{};
    for (const auto& entry : entries)
        for (int digit = 0; digit < kDigits; ++digit)
            ++counts[size_t(digit)][digitOf(entry.first, digit)];

    std::vector<std::pair<qint64, size_t>> sorted(entries.size());
    for (int digit = 0; digit < kDigits; ++digit) {
        std::array<size_t, kRadix>& places = counts[size_t(digit)];
        // A byte that every key shares orders nothing; dates share their highest ones.
        if (std::find(places.begin(), places.end(), entries.size()) != places.end())
            continue;
        size_t next = 0;
        for (size_t& place : places)
            next += std::exchange(place, next);
        for (const auto& entry : entries)
            sorted[places[digitOf(entry.first, digit)]++] = entry;
        entries.swap(sorted);
    }
}
