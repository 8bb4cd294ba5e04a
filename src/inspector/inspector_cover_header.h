#pragma once

#include <QWidget>

class ColumnBadge;
class CoverBox;
class GameDetailsPanel;
class InspectorTextField;

// The top of the inspector: the cover box, then the game's title, which grows downwards
// over several lines, with its column badge below. As wide as the panel's rows. The
// title writes each burst of typing and names no undo step.
class InspectorCoverHeader : public QWidget
{
    Q_OBJECT

public:
    explicit InspectorCoverHeader(GameDetailsPanel& panel);

    CoverBox* coverBox() const { return m_cover; }
    InspectorTextField* titleField() const { return m_title; }
    ColumnBadge* columnBadge() const { return m_badge; }

private:
    void setRowWidth(int width);

    CoverBox* m_cover;
    InspectorTextField* m_title;
    ColumnBadge* m_badge;
};
