/*
 * Builds the Backlog Insights dialog: a title row with Done, a tab bar bound to InsightsTabState,
 * and a stacked content area. The stack holds the calculating page, the no-data page and at most
 * one tab view. The first showEvent schedules calculate() on the clock. calculate() fills the view
 * model from the column list captured at construction, ends the calculating state and calls
 * showContent. showContent picks the page from the current state, and it runs again whenever the
 * selected tab changes.
 */
#include "insightsview/insights_sheet.h"

#include "insights/insights_view_model.h"
#include "insightsview/insights_state_pages.h"
#include "insightsview/insights_tab_bar.h"
#include "insightsview/insights_tab_factory.h"
#include "mainwindow/content_view_state.h"
#include "widgets/history_keys.h"
#include "widgets/sheet_style.h"
#include "widgets/timed_steps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

InsightsSheet::InsightsSheet(ContentViewState& window, Clock& clock, InspectorEnvironment inspector, QWidget* parent)
    : QDialog(parent)
    , m_window(window)
    , m_clock(clock)
    , m_inspector(std::move(inspector))
    , m_columns(window.columns())
    , m_viewModel(new InsightsViewModel(this))
    , m_tabs(new InsightsTabState(this))
{
    setWindowTitle(QStringLiteral("Backlog Insights"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(Width, Height);
    // The rating fields of "My Top 100" write into the library.
    setTakesHistoryKeys(*this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* navigation = new QHBoxLayout;
    navigation->setContentsMargins(16, 10, 16, 10);
    auto* title = new QLabel(QStringLiteral("Backlog Insights"), this);
    title->setFont(SheetStyle::headline(title->font()));
    navigation->addWidget(title);
    navigation->addStretch(1);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    // Default, so Return closes the sheet through accept.
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    navigation->addWidget(done);
    layout->addLayout(navigation);

    m_tabBar = new InsightsTabBar(*m_tabs, this);
    layout->addWidget(m_tabBar);
    layout->addWidget(SheetStyle::divider(this));
    layout->addSpacing(1);

    m_content = new QStackedWidget(this);
    // Both state pages stay in the stack for the sheet's whole life. Only the tab view is
    // replaced.
    m_calculatingPage = makeCalculatingPage(m_content);
    m_noDataPage = makeNoDataPage(m_content);
    m_content->addWidget(m_calculatingPage);
    m_content->addWidget(m_noDataPage);
    layout->addWidget(m_content, 1);

    connect(m_tabs, &InsightsTabState::selectedTabChanged, this, &InsightsSheet::showContent);
    // Fun Mode toggles in the main window are passed on to the tab state, which decides the tabs
    // on offer.
    connect(&m_window, &ContentViewState::isFunEnabledChanged, m_tabs, &InsightsTabState::reloadFunEnabled);
    // Shows whatever page the state calls for at construction, before any calculation has run.
    showContent();
}

InsightsSheet::~InsightsSheet() = default;

QWidget* InsightsSheet::currentPage() const
{
    return m_content->currentWidget();
}

std::optional<BacklogInsightsTab> InsightsSheet::shownTab() const
{
    // m_shownTab keeps the last built tab even while the progress or the notice shows, so the
    // current page decides.
    return currentPage() == m_tabPage ? m_shownTab : std::nullopt;
}

void InsightsSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag limits the sheet to one scheduled calculation, however often it is shown again.
    if (m_isCalculationScheduled)
        return;
    m_isCalculationScheduled = true;
    m_clock.schedule(CalculationDelaySeconds, this, [this] { calculate(); });
}

void InsightsSheet::calculate()
{
    m_viewModel->calculate(m_columns);
    m_tabs->finishCalculating();
    showContent();
}

void InsightsSheet::showContent()
{
    if (m_tabs->isCalculating()) {
        m_content->setCurrentWidget(m_calculatingPage);
        return;
    }
    // With no games, the notice shows whatever tab is selected, and no tab view is built.
    if (m_viewModel->allGames().isEmpty()) {
        m_content->setCurrentWidget(m_noDataPage);
        return;
    }
    const BacklogInsightsTab tab = m_tabs->selectedTab();
    // Choosing the tab already built brings its view back without rebuilding it.
    if (m_tabPage && m_shownTab == tab) {
        m_content->setCurrentWidget(m_tabPage);
        return;
    }
    // Only the chosen tab exists: the one shown before goes, with whatever it held.
    QWidget* previous = m_tabPage;
    // The tab's closing callback accepts the dialog, exactly as Done does.
    m_tabPage =
        makeInsightsTab(tab, {*m_viewModel, m_columns, m_window, [this] { accept(); }, m_inspector}, m_content);
    m_shownTab = tab;
    m_content->addWidget(m_tabPage);
    m_content->setCurrentWidget(m_tabPage);
    // The new view is current before the old one is removed. deleteLater leaves the actual
    // deletion to the event loop.
    if (previous) {
        m_content->removeWidget(previous);
        previous->deleteLater();
    }
}
