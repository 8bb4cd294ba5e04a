#pragma once

#include <QListView>
#include "insightsview/rounded_panel.h"

class EmptyStatePage;
class Game;
class LeaderboardModel;
class LeaderboardRowDelegate;
class QStackedWidget;

// The rows of one Top 100 list. A click on a row's cover or title opens its game (the
// pointer shows a hand over them); the cover's context menu clears the vertical cover;
// in "My Top 100" a click on the badge opens its rating field.
class LeaderboardListView : public QListView
{
    Q_OBJECT

public:
    LeaderboardListView(LeaderboardModel& model, QWidget* parent = nullptr);

    LeaderboardRowDelegate& rowDelegate() const { return *m_delegate; }
    // Where the parts of a row stand in the viewport.
    QRect coverRect(int row) const;
    QRect titleRect(int row) const;
    QRect badgeRect(int row) const;

Q_SIGNALS:
    void openRequested(Game* game);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Part { None, Cover, Title, Badge };
    struct Hit
    {
        int row = -1;
        Part part = Part::None;
    };
    Hit hitAt(const QPoint& point) const;

    LeaderboardModel& m_model;
    LeaderboardRowDelegate* m_delegate;
    Hit m_pressed;
};

// One list of the Top 100 tab on its rounded panel: its heading ("My Top 100") over the
// rows, or over a notice when the list is empty.
class LeaderboardPanel : public RoundedPanel
{
    Q_OBJECT

public:
    LeaderboardPanel(const QString& heading, const QString& emptyText, LeaderboardModel& model,
                     QWidget* parent = nullptr);

    LeaderboardModel& model() const { return m_model; }
    LeaderboardListView& list() const { return *m_list; }
    // The notice shows instead of the rows.
    bool showsEmptyText() const;
    QString emptyText() const;

private:
    void syncEmptyText();

    LeaderboardModel& m_model;
    QStackedWidget* m_content;
    LeaderboardListView* m_list;
    EmptyStatePage* m_empty;
};
