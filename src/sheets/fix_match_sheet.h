#pragma once

#include "model/game.h"
#include "sheets/search_sheet_frame.h"

#include <QPointer>

// The sheet that points one library game at the right service entry: it opens on a
// search for the game's title, lists the hits with their release dates (a hit that is
// already another library game shows that game's column) and applies the one the user
// selects, then closes. Its title follows the game's.
//
// All its state is made afresh for each presentation and belongs to the sheet. Closing
// it without a match ("Cancel", Escape, the window's close) withdraws a match whose
// lookups are still under way: their answers write nothing.
class FixMatchSheet : public SearchSheetFrame
{
    Q_OBJECT

public:
    static constexpr QSize SheetSize{620, 520};

    FixMatchSheet(Game& game, ServiceEnvironment services, QWidget* parent = nullptr,
                  std::chrono::milliseconds debounce = SearchSession::DefaultDebounce);
    ~FixMatchSheet() override;

    Game* game() const { return m_game; }
    QPushButton* cancelButton() const { return closeButton(); }
    // From "Select" until the match is written (or withdrawn): "Applying..." stands in
    // for the list.
    bool isApplying() const { return m_isApplying; }

public Q_SLOTS:
    void reject() override;

Q_SIGNALS:
    // A match started here has had its answers; `written` is false when it was
    // withdrawn or its game has left the library meanwhile.
    void matchSettled(bool written);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the rows' "Select" buttons do.
    void select(const RAWGGameItem& result);
    void setApplying(bool applying);
    void updateTitle();

    QPointer<Game> m_game;
    bool m_isApplying = false;
    // Counts the matches started and withdrawn: a match's answers count only while it
    // is still the latest.
    int m_applyRun = 0;
    bool m_hasSearchedOnShow = false;
};

// The fix-match sheet for a game, window-modal over `parent` and deleted once closed.
FixMatchSheet* openFixMatchSheet(Game& game, ServiceEnvironment services, QWidget* parent);
