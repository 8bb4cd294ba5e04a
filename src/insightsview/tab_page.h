#pragma once

#include <Qt>

class QLabel;
class QScrollArea;
class QString;
class QVBoxLayout;

// Makes `tab` a frameless page that scrolls up and down, its bar always shown unless told
// otherwise, and sideways only when the window is narrower than its content needs; returns
// the vertical layout of its content: `padding` from every edge, `spacing` between the
// blocks.
QVBoxLayout* scrollingTabPage(QScrollArea& tab, int padding, int spacing,
                              Qt::ScrollBarPolicy verticalBar = Qt::ScrollBarAlwaysOn);

// The heading row of a tab: its title in bold on the left and a caption in the secondary
// colour on the right. Returns the caption.
QLabel* addTabHeading(QVBoxLayout& layout, const QString& title, const QString& caption);
