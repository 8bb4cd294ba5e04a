#pragma once

#include "model/board_column.h"
#include "sheets/search_sheet_frame.h"

#include <QPointer>

// The sheet through which games enter a column: search the services, narrow the list
// with the filters, add results or the typed title as a custom game. It stays open for
// more until "Done".
//
// All its state is made afresh for each presentation and belongs to the sheet: closing
// it drops a search still waiting for the pause in typing and the answers of searches
// still under way. Adds already started complete without it.
class SearchSheet : public SearchSheetFrame
{
    Q_OBJECT

public:
    static constexpr QSize SheetSize{620, 480};

    SearchSheet(BoardColumn& targetColumn, ServiceEnvironment services, QWidget* parent = nullptr,
                std::chrono::milliseconds debounce = SearchSession::DefaultDebounce);
    ~SearchSheet() override;

    BoardColumn* targetColumn() const { return m_targetColumn; }
    QPushButton* doneButton() const { return closeButton(); }

private:
    // What the rows' buttons do.
    void addGame(const RAWGGameItem& result);
    void addCustomGame();
    void updateTitle();

    QPointer<BoardColumn> m_targetColumn;
};
