#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where the full-size viewer stands among its pictures and what its controls may do
// there. The viewer is open while an index is selected; without one it stands at the
// first picture. It never wraps around.
struct GalleryViewerPosition
{
    QStringList images;
    std::optional<int> selectedIndex;

    int currentIndex() const { return selectedIndex.value_or(0); }
    // Whether there is a picture at the current index.
    bool isInRange() const { return currentIndex() >= 0 && currentIndex() < images.size(); }

    bool canShowPrevious() const { return selectedIndex && *selectedIndex >= 1; }
    bool canShowNext() const { return currentIndex() < images.size() - 1; }
    // The index a step leads to; the same index where the step is not possible.
    std::optional<int> previousIndex() const;
    std::optional<int> nextIndex() const;

    // "2 of 3".
    QString counterText() const;
    // The text shown: the current picture's without its cover markers; empty out of range.
    QString currentDisplayForm() const;
    // What a set button hands on: the current picture's text as it was given, with the
    // cover marker added; none out of range.
    std::optional<QString> coverChoice() const;
};
