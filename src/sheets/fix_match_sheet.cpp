/*
 * Builds the fix-match sheet on the shared search frame. The frame is set up with no custom row
 * and with the game being fixed skipped, and the constructor wires Cancel, each row's action and
 * the game's title changes. The first show searches for the game's title. Selecting a row starts
 * applyMatch and marks the sheet as applying, and the match's answer closes the sheet as accepted
 * or rejected. m_applyRun ties each answer to the select that started it, so reject, which bumps
 * the run, turns any answer still pending into a no-op for the sheet.
 */
#include "sheets/fix_match_sheet.h"

#include "model/game.h"
#include "sheets/match_applying.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

SearchArea::Appearance fixMatchAppearance()
{
    SearchArea::Appearance appearance;
    appearance.placeholder = FixMatchSheet::tr("Search correct game...");
    appearance.rows.actionTitle = FixMatchSheet::tr("Select");
    // Rows show their release line so entries sharing a name can be told apart before choosing.
    appearance.rows.showsReleaseLine = true;
    return appearance;
}

} // namespace

FixMatchSheet::FixMatchSheet(Game& game, ServiceEnvironment services, QWidget* parent,
                             std::chrono::milliseconds debounce)
    : SearchSheetFrame(*game.context(), std::move(services), {.offersCustomRow = false, .skippedGame = game.id()},
                       fixMatchAppearance(), SheetSize, tr("Cancel"), parent, debounce)
    , m_game(&game)
{
    connect(cancelButton(), &QPushButton::clicked, this, &FixMatchSheet::reject);
    connect(&searchArea(), &SearchArea::actionRequested, this, &FixMatchSheet::select);
    // Only title changes reach updateTitle; changes to the game's other fields leave the window
    // title alone.
    connect(&game, &Game::changed, this, [this](Game::Field field) {
        if (field == Game::Field::Title)
            updateTitle();
    });
    updateTitle();
}

FixMatchSheet::~FixMatchSheet() = default;

void FixMatchSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, re-shows included, so the flag keeps the title search to the
    // first one; no search opens once the game is gone.
    if (m_hasSearchedOnShow || !m_game)
        return;
    m_hasSearchedOnShow = true;
    session().openWith(m_game->title());
    // Typing replaces the title, the arrow keys keep it for editing.
    searchArea().searchField()->selectAll();
}

void FixMatchSheet::updateTitle()
{
    setWindowTitle(tr("Fix Match: %1").arg(m_game ? m_game->title() : QString()));
}

void FixMatchSheet::select(const RAWGGameItem& result)
{
    // A second Select while a match is under way is ignored, as is any Select after the game has
    // been deleted.
    if (m_isApplying || !m_game)
        return;
    setApplying(true);
    // Each start takes a fresh run number. For example, select makes it 1 and a later reject makes
    // it 2, so the answer for run 1 finds m_applyRun != 1 and counts as withdrawn.
    const int run = ++m_applyRun;
    const QPointer<FixMatchSheet> sheet(this);
    const auto isWithdrawn = [sheet, run] { return !sheet || sheet->m_applyRun != run; };
    // Not kept: the match sees the sheet only through a guarded pointer, so closing or
    // deleting the sheet withdraws it.
    QCoro::connect(applyMatch(services(), m_game, result, isWithdrawn), this, [this, isWithdrawn](bool written) {
        // Emitted before the withdrawal check, so listeners hear of a match even when the sheet no
        // longer acts on it.
        Q_EMIT matchSettled(written);
        if (isWithdrawn())
            return;
        setApplying(false);
        // A game deleted meanwhile got nothing; the sheet has nothing left to match.
        done(written ? Accepted : Rejected);
    });
}

// "Cancel", Escape and the window's close.
void FixMatchSheet::reject()
{
    // Bumping the run before closing withdraws any match in flight; clearing the applying state
    // removes "Applying..." from the list.
    ++m_applyRun;
    setApplying(false);
    QDialog::reject();
}

void FixMatchSheet::setApplying(bool applying)
{
    // Only real changes reach the search area.
    if (applying == m_isApplying)
        return;
    m_isApplying = applying;
    searchArea().setWorkInProgress(applying ? std::optional<QString>(tr("Applying...")) : std::nullopt);
}

FixMatchSheet* openFixMatchSheet(Game& game, ServiceEnvironment services, QWidget* parent)
{
    auto* sheet = new FixMatchSheet(game, std::move(services), parent);
    // Deleting on close is what makes the guarded pointer in select go null once the sheet has
    // been closed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the sheet window-modal and returns at once.
    sheet->open();
    return sheet;
}
