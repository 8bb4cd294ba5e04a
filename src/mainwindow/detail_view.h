#pragma once

#include "mainwindow/card_order.h"

#include <QWidget>

#include <functional>

class ContentViewState;
class Game;
class InspectorSlot;
class QStackedWidget;
class QVBoxLayout;

// The detail of the window's split view: the board, or the poster grid when the view
// mode is "collection", with the inspector beside it while it is visible and a game is
// selected, and above them the notices that stand there while shown. It takes keyboard focus (without a focus ring) and keeps the state's board
// focus flag in step with it; while it has the focus, the arrow keys, Space and Escape
// drive the selection and the inspector. The board and the grid take no focus
// themselves, so their keys come here.
class DetailView : public QWidget
{
    Q_OBJECT

public:
    using InspectorFactory = std::function<QWidget*(Game* game, ContentViewState& state)>;

    explicit DetailView(ContentViewState& state, QWidget* parent = nullptr);

    // Each replaces its placeholder (taking ownership).
    void setBoardView(QWidget* view);
    void setCollectionView(QWidget* view);
    void setInspectorFactory(InspectorFactory factory);
    // Takes ownership. Shown, the notice takes its room above the board (or grid) and the
    // inspector, which move down rather than lie under it; it shows or hides itself.
    void addNotice(QWidget* notice);

    // The view the main area shows now.
    QWidget* mainAreaView() const;
    QWidget* boardView() const { return m_boardView; }
    QWidget* collectionView() const { return m_collectionView; }
    InspectorSlot* inspectorSlot() const { return m_inspectorSlot; }

    // Whether the window's focus is on the detail or inside the board or grid (not the
    // inspector).
    bool hasBoardFocus() const;
    // Moves the focus to the detail when the state says the board has it.
    void applyBoardFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void replaceView(QWidget*& current, QWidget* view);
    void showViewMode();
    void updateInspector();
    void followFocus(QWidget* now);

    ContentViewState& m_state;
    QVBoxLayout* m_notices; // the notices, then the views
    QStackedWidget* m_mainArea;
    QWidget* m_boardView;
    QWidget* m_collectionView;
    InspectorSlot* m_inspectorSlot;
    InspectorFactory m_inspectorFactory;
    // The game the inspector shows.
    Game* m_inspectedGame = nullptr;
    // Kept between presses of the arrow keys, so a column sorted by name is not
    // collated again at each step.
    TitleSortKeys m_titleKeys;
};
