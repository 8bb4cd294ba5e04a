#include "sheets/search_sheet.h"

#include "model/board_column.h"
#include "sheets/game_adding.h"
#include "sheets/remote_picture_loader.h"
#include "sheets/search_area.h"
#include "sheets/search_results_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SearchSheet::SearchSheet(BoardColumn& targetColumn, ServiceEnvironment services, QWidget* parent,
                         std::chrono::milliseconds debounce)
    : QDialog(parent)
    , m_targetColumn(&targetColumn)
    , m_services(services)
    , m_session(new SearchSession(std::move(services), this, debounce))
    , m_pictures(new RemotePictureLoader(this))
    , m_results(new SearchResultsModel(*m_session, *targetColumn.context(), *m_pictures, {}, this))
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(SheetSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new SearchArea(*m_session, *m_results, *m_pictures, {}, this);
    layout->addWidget(m_area, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 10);
    buttons->addStretch(1);
    m_done = new QPushButton(tr("Done"), this);
    // Return belongs to the search field, never to a default button.
    m_done->setAutoDefault(false);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_done);
    layout->addLayout(buttons);

    connect(m_area, &SearchArea::actionRequested, this, &SearchSheet::addGame);
    connect(m_area, &SearchArea::customRequested, this, &SearchSheet::addCustomGame);
    connect(&targetColumn, &BoardColumn::changed, this, [this](BoardColumn::Field field) {
        if (field == BoardColumn::Field::Name)
            updateTitle();
    });
    updateTitle();
    m_area->searchField()->setFocus();
}

SearchSheet::~SearchSheet() = default;

void SearchSheet::updateTitle()
{
    setWindowTitle(tr("Add Games to %1").arg(m_targetColumn ? m_targetColumn->name() : QString()));
}

void SearchSheet::addGame(const RAWGGameItem& result)
{
    // Marked at once, before any lookup has answered, and never taken back.
    m_results->markAdded(result.id);
    // Not kept: the add holds nothing of the sheet and completes after it closes.
    addSearchResult(m_services, m_targetColumn, result);
}

void SearchSheet::addCustomGame()
{
    if (!m_targetColumn || !m_targetColumn->isLive())
        return;
    ::addCustomGame(*m_targetColumn, m_session->searchText());
    m_session->setSearchText(QString());
}
