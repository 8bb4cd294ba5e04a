/*
 * Builds the body of a search sheet and keeps it in step with the session both ways. The field,
 * the RAWG toggle and the filter bar write to the session, and the session's signals write back,
 * with a guard so the text does not echo. updateResultArea chooses what the result stack shows:
 * the work indicator when there is one, otherwise "Searching..." or the list. A timer advances the
 * spinner phase and repaints only the visible thumbnails that are still loading. The open preview
 * is tracked by result id. It is closed when its row vanishes after a model reset, and
 * previewPressedOutside lets one click move it to another row.
 */
#include "sheets/search_area.h"

#include "sheets/game_preview_popover.h"
#include "sheets/search_filter_bar.h"
#include "sheets/search_results_model.h"
#include "sheets/search_session.h"
#include "widgets/activity_indicator.h"
#include "widgets/sheet_style.h"
#include "widgets/whole_characters.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int HeaderPadding = 12;
constexpr int FilterSymbolSize = 15;

} // namespace

SearchArea::SearchArea(SearchSession& session, SearchResultsModel& results, RemotePictureLoader& pictures,
                       Appearance appearance, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_results(results)
    , m_pictures(pictures)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(HeaderPadding, HeaderPadding, HeaderPadding, HeaderPadding);
    header->setSpacing(10);
    header->addWidget(makeSearchRow());
    // m_searchField exists only once makeSearchRow has run, so the placeholder is set after that
    // call.
    m_searchField->setPlaceholderText(appearance.placeholder);
    // Under the field, so the row that adds the typed title stays usable below.
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("searchProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setFont(SheetStyle::caption(m_problem->font()));
    QPalette problemPalette = m_problem->palette();
    problemPalette.setColor(QPalette::WindowText, SheetStyle::red(problemPalette));
    m_problem->setPalette(problemPalette);
    m_problem->hide();
    header->addWidget(m_problem);

    m_filterBar = new SearchFilterBar(this);
    m_filterBar->setFilter(session.filter());
    // setGraphicsEffect takes the effect over; setFilterReveal later turns it off when the bar is
    // fully shown.
    m_filterBarOpacity = new QGraphicsOpacityEffect(m_filterBar);
    m_filterBar->setGraphicsEffect(m_filterBarOpacity);
    m_filterBar->hide();
    header->addWidget(m_filterBar);
    layout->addLayout(header);
    m_filterAnimation = new QVariantAnimation(this);
    m_filterAnimation->setDuration(FilterAnimationMs);
    m_filterAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_filterAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFilterReveal(value.toReal()); });
    // stop() does not emit finished, so only a run that reaches its end hides the bar, and only
    // when filters were not asked for again meanwhile.
    connect(m_filterAnimation, &QVariantAnimation::finished, this, [this] {
        if (!m_showsFilters)
            m_filterBar->hide();
    });

    layout->addWidget(SheetStyle::divider(this));

    m_resultArea = new QStackedWidget(this);
    m_searching = new ActivityIndicator(tr("Searching..."), m_resultArea);
    m_list = new QListView(m_resultArea);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setModel(&results);
    m_delegate = new SearchResultDelegate(results, *m_list, appearance.rows);
    m_list->setItemDelegate(m_delegate);
    m_resultArea->addWidget(m_searching);
    m_resultArea->addWidget(m_list);
    layout->addWidget(m_resultArea, 1);

    // setText would emit textChanged and call setSearchText again; comparing first ends that loop
    // and leaves the field alone when nothing differs.
    connect(&session, &SearchSession::searchTextChanged, this, [this](const QString& text) {
        if (m_searchField->text() != text)
            m_searchField->setText(text);
    });
    // setChecked emits toggled only on a real change, so this does not write the same value back
    // to the session.
    connect(&session, &SearchSession::useRAWGChanged, m_rawgToggle, &QCheckBox::setChecked);
    connect(&session, &SearchSession::filterChanged, this, [this] {
        m_filterBar->setFilter(m_session.filter());
        updateFilterButton();
    });
    connect(&session, &SearchSession::resultsChanged, this, &SearchArea::updateResultArea);
    connect(m_filterBar, &SearchFilterBar::filterEdited, &session, &SearchSession::setFilter);

    connect(m_delegate, &SearchResultDelegate::actionClicked, this,
            [this](int row) { Q_EMIT actionRequested(m_results.resultAt(row)); });
    connect(m_delegate, &SearchResultDelegate::createClicked, this, &SearchArea::customRequested);
    connect(m_delegate, &SearchResultDelegate::infoClicked, this, [this](int row) {
        const qint64 id = m_results.resultAt(row).id;
        // The same row's info button closes its card; another row's button replaces the card with
        // that row's.
        setPreviewedGameID(m_previewedGameID == id ? std::nullopt : std::optional<qint64>(id));
    });
    // A reset may drop the previewed result; closeVanishedPreview then closes its card.
    connect(&results, &QAbstractItemModel::modelReset, this, &SearchArea::closeVanishedPreview);

    // The timer runs for as long as the area exists; turnSpinners itself returns early when there
    // is nothing to turn.
    m_spinnerTimer.setInterval(SheetStyle::SpinnerStepMs);
    connect(&m_spinnerTimer, &QTimer::timeout, this, &SearchArea::turnSpinners);
    m_spinnerTimer.start();

    updateFilterButton();
    updateResultArea();
}

SearchArea::~SearchArea()
{
    // The card is a window of its own; it goes with the area.
    if (m_preview) {
        // Disconnected first, so nothing the card sends while it is deleted reaches this area's
        // handlers.
        disconnect(m_preview, nullptr, this, nullptr);
        delete m_preview;
    }
}

QWidget* SearchArea::makeSearchRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    m_searchField = new QLineEdit(row);
    m_searchField->setClearButtonEnabled(false);
    // The typed title may become a game's.
    editByWholeCharacters(*m_searchField);
    // Lets eventFilter take Return and Enter before the field or the dialog sees them.
    m_searchField->installEventFilter(this);
    connect(m_searchField, &QLineEdit::textChanged, &m_session, &SearchSession::setSearchText);
    layout->addWidget(m_searchField, 1);

    m_filterButton = new QPushButton(tr("Filters"), row);
    m_filterButton->setAutoDefault(false);
    m_filterButton->setIconSize(QSize(FilterSymbolSize, FilterSymbolSize));
    connect(m_filterButton, &QPushButton::clicked, this, [this] { setShowsFilters(!m_showsFilters); });
    layout->addWidget(m_filterButton);

    m_rawgToggle = new QCheckBox(QStringLiteral("RAWG"), row);
    m_rawgToggle->setToolTip(tr("Bypass IGDB and search RAWG's database directly."));
    m_rawgToggle->setChecked(m_session.useRAWG());
    connect(m_rawgToggle, &QCheckBox::toggled, &m_session, &SearchSession::setUseRAWG);
    layout->addWidget(m_rawgToggle);
    return row;
}

bool SearchArea::eventFilter(QObject* watched, QEvent* event)
{
    // Return searches at once and goes no further: it never reaches a default button
    // and never closes the sheet.
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_session.submit();
            // Returning true consumes the key press.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchArea::updateFilterButton()
{
    // Active filters get the filled symbol in the accent colour; with none active the button uses
    // the outline symbol in the primary colour.
    const bool active = m_session.filter().hasActiveFilters();
    const QColor color = active ? SheetStyle::accent(palette()) : SheetStyle::primary(palette());
    const QString symbol = active ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                                  : QStringLiteral("line.3.horizontal.decrease.circle");
    m_filterButton->setIcon(QIcon(SheetStyle::symbol(symbol, color, FilterSymbolSize, devicePixelRatioF())));
    QPalette buttonPalette = palette();
    buttonPalette.setColor(QPalette::ButtonText, color);
    m_filterButton->setPalette(buttonPalette);
    m_filterButton->setProperty("filtersActive", active);
}

void SearchArea::setShowsFilters(bool shows)
{
    if (shows == m_showsFilters)
        return;
    m_showsFilters = shows;
    // Reversing midway starts from where the bar is. Example: hiding at opacity 0.4 animates from
    // 0.4 to 0 rather than jumping to 1 first.
    const qreal from = m_filterBar->isVisible() ? m_filterBarOpacity->opacity() : 0.0;
    m_filterAnimation->stop();
    if (shows)
        m_filterBar->show();
    m_filterAnimation->setStartValue(from);
    m_filterAnimation->setEndValue(shows ? 1.0 : 0.0);
    // The start value is applied at once, so the bar matches it before the animation's first
    // valueChanged.
    setFilterReveal(from);
    m_filterAnimation->start();
}

void SearchArea::setFilterReveal(qreal reveal)
{
    // Example: with reveal 0.5 and a size hint 80 high, the bar is capped at 40; at 1.0 the cap is
    // lifted so the bar can follow its content.
    m_filterBar->setMaximumHeight(reveal >= 1.0 ? QWIDGETSIZE_MAX : int(reveal * m_filterBar->sizeHint().height()));
    m_filterBarOpacity->setOpacity(reveal);
    // Fully shown, the bar draws without the effect, sharp and fast.
    m_filterBarOpacity->setEnabled(reveal < 1.0);
}

bool SearchArea::showsSearching() const
{
    return m_resultArea->currentWidget() == m_searching;
}

void SearchArea::setWorkInProgress(const std::optional<QString>& label)
{
    // Any previous work indicator is removed and deleted before a new one is added, so the stack
    // holds at most one.
    if (m_work) {
        m_resultArea->removeWidget(m_work);
        delete m_work;
        m_work = nullptr;
    }
    if (label) {
        // Starting work closes the preview, since no row can be used until the work ends.
        setPreviewedGameID(std::nullopt);
        m_work = new ActivityIndicator(*label, m_resultArea);
        m_resultArea->addWidget(m_work);
    }
    updateResultArea();
}

bool SearchArea::showsWorkInProgress() const
{
    return m_work && m_resultArea->currentWidget() == m_work;
}

void SearchArea::updateResultArea()
{
    const std::optional<QString> problem = m_session.searchProblemText();
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
    // Work takes precedence over both the searching indicator and the list.
    if (m_work)
        m_resultArea->setCurrentWidget(m_work);
    else
        m_resultArea->setCurrentWidget(m_session.showsSearching() ? static_cast<QWidget*>(m_searching) : m_list);
}

void SearchArea::turnSpinners()
{
    // Neither the phase nor any row is touched while the list is hidden or empty.
    if (!m_list->isVisible() || m_results.rowCount() == 0)
        return;
    m_spinnerPhase = (m_spinnerPhase + 1) % SheetStyle::SpinnerSteps;
    m_delegate->setSpinnerPhase(m_spinnerPhase);
    const QRect visible = m_list->viewport()->rect();
    for (int row = 0; row < m_results.rowCount(); ++row) {
        const QRect rowRect = m_list->visualRect(m_results.index(row));
        // Only visible result rows whose thumbnail has not arrived show a spinner, and only their
        // thumbnail rectangle is repainted.
        if (!rowRect.intersects(visible) || m_results.kindAt(row) != SearchResultsModel::RowKind::Result
            || !m_results.thumbnailAt(row).isNull())
            continue;
        m_list->viewport()->update(m_delegate->layoutRow(rowRect, row).thumbnail);
    }
}

void SearchArea::setPreviewedGameID(std::optional<qint64> id)
{
    // Asking again for the open id does nothing, so the card is not closed and reopened.
    if (id == m_previewedGameID)
        return;
    m_previewedGameID = id;
    if (m_preview) {
        // Disconnected before closing, so a dismissed signal the closing card may send does not
        // clear the id that was just set.
        disconnect(m_preview, nullptr, this, nullptr);
        m_preview->close();
        m_preview = nullptr;
    }
    if (!id)
        return;
    // An id with no row in the list opens nothing and is forgotten.
    const int row = m_results.rowOfResult(*id);
    if (row < 0) {
        m_previewedGameID.reset();
        return;
    }
    // Scrolled first, so the info button's rectangle is on screen when the card is placed beside
    // it.
    m_list->scrollTo(m_results.index(row));
    const QRect info = m_delegate->layoutRow(m_list->visualRect(m_results.index(row)), row).info;
    m_preview = new GamePreviewPopover(m_results.resultAt(row), m_pictures, this);
    // Closed from outside (a click elsewhere, Escape): nothing is previewed any more.
    connect(m_preview, &GamePreviewPopover::dismissed, this, [this] {
        // The pointer is cleared before the call, so setPreviewedGameID does not close a card that
        // is already going away.
        m_preview = nullptr;
        setPreviewedGameID(std::nullopt);
    });
    connect(m_preview, &GamePreviewPopover::pressedOutside, this, &SearchArea::previewPressedOutside);
    m_preview->showBeside(QRect(m_list->viewport()->mapToGlobal(info.topLeft()), info.size()));
}

// The press that closes the card is taken here when it falls on an info button: its own
// button only closes the card, another row's opens that row's card in the same click.
// Any other press goes on to what lies under it.
void SearchArea::previewPressedOutside(const QPoint& globalPosition)
{
    const QPoint position = m_list->viewport()->mapFromGlobal(globalPosition);
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid() || m_results.kindAt(index.row()) != SearchResultsModel::RowKind::Result
        || !m_delegate->layoutRow(m_list->visualRect(index), index.row()).info.contains(position))
        return;
    // Keeps the closing press from being replayed to the info button, which would otherwise toggle
    // the card again.
    m_preview->setAttribute(Qt::WA_NoMouseReplay);
    const qint64 id = m_results.resultAt(index.row()).id;
    // For its own row, nothing more happens and the card just closes. Another row's card opens
    // from the event loop, after this press and the old card's closing are done.
    if (id != m_previewedGameID)
        QTimer::singleShot(0, this, [this, id] { setPreviewedGameID(id); });
}

void SearchArea::closeVanishedPreview()
{
    // Runs after a model reset, so a result that is still listed keeps its card.
    if (m_previewedGameID && m_results.rowOfResult(*m_previewedGameID) < 0)
        setPreviewedGameID(std::nullopt);
}
