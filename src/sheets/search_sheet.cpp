#include "sheets/search_sheet.h"

#include "model/board_column.h"
#include "sheets/game_adding.h"
#include "widgets/wrapped_lines.h"

#include <QPushButton>
#include <QScreen>

SearchSheet::SearchSheet(BoardColumn& targetColumn, ServiceEnvironment services, QWidget* parent,
                         std::chrono::milliseconds debounce)
    : SearchSheetFrame(*targetColumn.context(), std::move(services), {}, {}, SheetSize, tr("Done"), parent, debounce)
    , m_targetColumn(&targetColumn)
{
    connect(doneButton(), &QPushButton::clicked, this, &QDialog::accept);
    connect(&searchArea(), &SearchArea::actionRequested, this, &SearchSheet::addGame);
    connect(&searchArea(), &SearchArea::customRequested, this, &SearchSheet::addCustomGame);
    connect(&targetColumn, &BoardColumn::changed, this, [this](BoardColumn::Field field) {
        if (field == BoardColumn::Field::Name)
            updateTitle();
    });
    updateTitle();
}

SearchSheet::~SearchSheet() = default;

void SearchSheet::updateTitle()
{
    // A title bar shows no more than the screen's width of the column's name, however long.
    const QString name = m_targetColumn
        ? elidedLine(m_targetColumn->name(), font(), screen()->availableGeometry().width())
        : QString();
    setWindowTitle(tr("Add Games to %1").arg(name));
}

void SearchSheet::addGame(const RAWGGameItem& result)
{
    // Marked at once, before any lookup has answered, and never taken back.
    results().markAdded(result.id);
    // Not kept: the add holds nothing of the sheet and completes after it closes.
    addSearchResult(services(), m_targetColumn, result);
}

void SearchSheet::addCustomGame()
{
    if (!m_targetColumn || !m_targetColumn->isLive())
        return;
    ::addCustomGame(*m_targetColumn, session().searchText());
    session().setSearchText(QString());
}
