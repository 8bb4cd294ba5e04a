/*
 * Keeps m_tops as a running sum of row heights with one more entry than there are rows, so
 * m_tops[row] is a row's top and the last entry is the total height. reset fills it from scratch,
 * rowAt binary-searches it, and update rewrites a range and then shifts everything below it in one
 * pass.
 */
#include "board/card_rows.h"

#include <algorithm>

void CardRows::reset(int count, const std::function<int(int row)>& heightOf)
{
    // The extra entry holds the bottom of the last row; a zero or negative count leaves only the
    // single zero.
    m_tops.resize(size_t(std::max(count, 0)) + 1);
    m_tops[0] = 0;
    for (int row = 0; row < count; ++row)
        m_tops[size_t(row) + 1] = m_tops[size_t(row)] + heightOf(row);
}

int CardRows::rowAt(int y) const
{
    if (y < 0 || y >= total())
        return -1;
    // upper_bound finds the first top greater than y, and the row before it contains y. With tops
    // 0, 10, 30 and y = 10 it points at index 2, giving row 1.
    return int(std::upper_bound(m_tops.cbegin(), m_tops.cend(), y) - m_tops.cbegin()) - 1;
}

bool CardRows::update(int first, int last, const std::function<int(int row)>& heightOf)
{
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    if (first > last)
        return false;
    bool changed = false;
    // oldTop tracks each row's old top, because m_tops[row] has already been rewritten by the
    // previous pass of the loop.
    int oldTop = m_tops[size_t(first)];
    for (int row = first; row <= last; ++row) {
        const int oldNext = m_tops[size_t(row) + 1];
        const int height = heightOf(row);
        changed = changed || height != oldNext - oldTop;
        m_tops[size_t(row) + 1] = m_tops[size_t(row)] + height;
        oldTop = oldNext;
    }
    // The rows below move by what the updated ones grew or shrank together.
    if (const int shift = m_tops[size_t(last) + 1] - oldTop; shift != 0) {
        for (size_t at = size_t(last) + 2; at < m_tops.size(); ++at)
            m_tops[at] += shift;
    }
    return changed;
}
