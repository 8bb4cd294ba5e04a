#pragma once

#include "insights/insights_tabs.h"
#include "inspector/inspector_environment.h"

#include <QList>

#include <functional>

class BoardColumn;
class ContentViewState;
class InsightsViewModel;
class QWidget;

// What a tab of the insights sheet is built from: the sheet's statistics, the board's
// columns as the sheet received them, the main window's state (its selected game and the
// flag that sends the inspector back to the sheet), the sheet's own closing and the
// inspector's way of adding images to a game.
struct InsightsTabContext
{
    InsightsViewModel& viewModel;
    const QList<BoardColumn*>& columns;
    ContentViewState& window;
    std::function<void()> dismiss;
    const InspectorEnvironment& inspector;
};

// Makes the view of a tab, anew each time the tab is chosen. A tab whose view is not
// part of the program yet shows an empty page.
QWidget* makeInsightsTab(BacklogInsightsTab tab, const InsightsTabContext& context, QWidget* parent);
