#include "sheets/fix_match_sheet.h"

#include "model/game.h"
#include "sheets/match_applying.h"
#include "sheets/remote_picture_loader.h"
#include "sheets/search_area.h"
#include "sheets/search_results_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

SearchArea::Appearance fixMatchAppearance()
{
    SearchArea::Appearance appearance;
    appearance.placeholder = FixMatchSheet::tr("Search correct game...");
    appearance.rows.actionTitle = FixMatchSheet::tr("Select");
    appearance.rows.showsReleaseLine = true;
    return appearance;
}

} // namespace

FixMatchSheet::FixMatchSheet(Game& game, ServiceEnvironment services, QWidget* parent,
                             std::chrono::milliseconds debounce)
    : QDialog(parent)
    , m_game(&game)
    , m_services(services)
    , m_session(new SearchSession(std::move(services), this, debounce))
    , m_pictures(new RemotePictureLoader(this))
    , m_results(new SearchResultsModel(*m_session, *game.context(), *m_pictures,
                                       {.offersCustomRow = false, .skippedGame = game.id()}, this))
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(SheetSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new SearchArea(*m_session, *m_results, *m_pictures, fixMatchAppearance(), this);
    layout->addWidget(m_area, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 10);
    buttons->addStretch(1);
    m_cancel = new QPushButton(tr("Cancel"), this);
    // Return belongs to the search field, never to a default button.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &FixMatchSheet::reject);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_area, &SearchArea::actionRequested, this, &FixMatchSheet::select);
    connect(&game, &Game::changed, this, [this](Game::Field field) {
        if (field == Game::Field::Title)
            updateTitle();
    });
    updateTitle();
    m_area->searchField()->setFocus();
}

FixMatchSheet::~FixMatchSheet() = default;

void FixMatchSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_hasSearchedOnShow || !m_game)
        return;
    m_hasSearchedOnShow = true;
    m_session->openWith(m_game->title());
    // Typing replaces the title, the arrow keys keep it for editing.
    m_area->searchField()->selectAll();
}

void FixMatchSheet::updateTitle()
{
    setWindowTitle(tr("Fix Match: %1").arg(m_game ? m_game->title() : QString()));
}

void FixMatchSheet::select(const RAWGGameItem& result)
{
    if (m_isApplying || !m_game)
        return;
    setApplying(true);
    const int run = ++m_applyRun;
    const QPointer<FixMatchSheet> sheet(this);
    const auto isWithdrawn = [sheet, run] { return !sheet || sheet->m_applyRun != run; };
    // Not kept: the match sees the sheet only through a guarded pointer, so closing or
    // deleting the sheet withdraws it.
    QCoro::connect(applyMatch(m_services, m_game, result, isWithdrawn), this, [this, isWithdrawn](bool written) {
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
    ++m_applyRun;
    setApplying(false);
    QDialog::reject();
}

void FixMatchSheet::setApplying(bool applying)
{
    if (applying == m_isApplying)
        return;
    m_isApplying = applying;
    m_area->setWorkInProgress(applying ? std::optional<QString>(tr("Applying...")) : std::nullopt);
}

FixMatchSheet* openFixMatchSheet(Game& game, ServiceEnvironment services, QWidget* parent)
{
    auto* sheet = new FixMatchSheet(game, std::move(services), parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}
