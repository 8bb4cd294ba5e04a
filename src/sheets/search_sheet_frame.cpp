/*
 * Builds the frame shared by the search sheets: the session first, then the picture loader, then
 * the results model over both, and finally the search area over all three. Every part has the
 * dialog as its parent, so all of them are destroyed with the sheet.
 */
#include "sheets/search_sheet_frame.h"

#include "sheets/remote_picture_loader.h"
#include "widgets/sheet_style.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_services is declared, and so initialized, before m_session, so it copies the services before
// the session takes them by move; the model and the area then get references to parts built just
// before them.
SearchSheetFrame::SearchSheetFrame(ModelContext& library, ServiceEnvironment services,
                                   SearchResultsModel::Options rows, SearchArea::Appearance appearance,
                                   QSize size, const QString& closeTitle, QWidget* parent,
                                   std::chrono::milliseconds debounce)
    : QDialog(parent)
    , m_services(services)
    , m_session(new SearchSession(std::move(services), this, debounce))
    , m_pictures(new RemotePictureLoader(this))
    , m_results(new SearchResultsModel(*m_session, library, *m_pictures, std::move(rows), this))
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new SearchArea(*m_session, *m_results, *m_pictures, std::move(appearance), this);
    layout->addWidget(m_area, 1);

    layout->addWidget(SheetStyle::divider(this));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 10);
    buttons->addStretch(1);
    m_close = new QPushButton(closeTitle, this);
    // Return belongs to the search field, never to a default button.
    m_close->setAutoDefault(false);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // The search field has the focus when the sheet opens, so typing starts a search at once.
    m_area->searchField()->setFocus();
}

SearchSheetFrame::~SearchSheetFrame() = default;
