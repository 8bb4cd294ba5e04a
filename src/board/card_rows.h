#pragma once

#include <functional>
#include <vector>

// Where each row of a column's list of cards stands: the top of every row, one under
// the next. A column of 20,000 cards is laid out afresh only when its width or its
// cards change as a whole; a few cards found taller or shorter as they come into view
// move the rows below them by adding to a list of numbers, not by asking every row's
// height again.
class CardRows
{
public:
    // `count` rows, each as tall as `heightOf` says.
    void reset(int count, const std::function<int(int row)>& heightOf);

    int count() const { return int(m_tops.size()) - 1; }
    int top(int row) const { return m_tops[size_t(row)]; }
    int height(int row) const { return m_tops[size_t(row) + 1] - m_tops[size_t(row)]; }
    int total() const { return m_tops.back(); }
    // The row at `y` from the top of the first; -1 above it or below the last.
    int rowAt(int y) const;

    // Rows `first` to `last` take the heights `heightOf` says. Whether any changed.
    bool update(int first, int last, const std::function<int(int row)>& heightOf);

private:
    std::vector<int> m_tops{0};
};
