/*
 * Shows the sidebar as a QStandardItemModel of header rows and filter rows, each filter row
 * storing its SmartFilter as a kind and a name in custom roles. rebuildRows refills the model when
 * the state's platform or genre lists or the palette change, and showSelectedFilter then mirrors
 * the state's filter into the selection. A user's selection goes the other way through
 * chooseSelectedRow, which writes that row's filter to the state. m_followingState is raised while
 * the view follows the state, so those programmatic selection changes are not written back.
 */
#include "mainwindow/sidebar_view.h"

#include "mainwindow/content_view_state.h"
#include "widgets/symbol_image.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>

namespace {

// Custom item roles: a header flag, the filter's kind as an int and its name, all read back by
// filterAt and isSectionHeader.
enum Role {
    IsHeaderRole = Qt::UserRole + 1,
    FilterKindRole,
    FilterNameRole,
};

constexpr int SymbolSize = 16;
constexpr int RowHeight = 26;
constexpr int HeaderHeight = 30;
constexpr int SideMargin = 8;

} // namespace

SidebarView::SidebarView(ContentViewState& state, QWidget* parent)
    : QListView(parent)
    , m_state(state)
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    // A sidebar on the window's colour, its selection inset from the edges.
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    setViewportMargins(SideMargin, 0, SideMargin, 0);
    setIconSize(QSize(SymbolSize, SymbolSize));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setMinimumWidth(MinimumWidth);
    setMaximumWidth(MaximumWidth);
    setAttribute(Qt::WA_MacShowFocusRect, false);

    rebuildRows();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &SidebarView::chooseSelectedRow);
    connect(&m_state, &ContentViewState::selectedFilterChanged, this, &SidebarView::showSelectedFilter);
    connect(&m_state, &ContentViewState::cachedUniquePlatformsChanged, this, &SidebarView::rebuildRows);
    connect(&m_state, &ContentViewState::cachedUniqueGenresChanged, this, &SidebarView::rebuildRows);
}

QSize SidebarView::sizeHint() const
{
    return QSize(IdealWidth, QListView::sizeHint().height());
}

std::optional<SmartFilter> SidebarView::filterAt(const QModelIndex& index) const
{
    if (!index.isValid() || isSectionHeader(index))
        return std::nullopt;
    // The int stored by addSection converts back to Kind. The name is used only for Platform and
    // Genre, matching how SmartFilter compares filters.
    const auto kind = SmartFilter::Kind(index.data(FilterKindRole).toInt());
    const QString name = index.data(FilterNameRole).toString();
    switch (kind) {
    case SmartFilter::Kind::Platform:
        return SmartFilter::platform(name);
    case SmartFilter::Kind::Genre:
        return SmartFilter::genre(name);
    default:
        return SmartFilter(kind);
    }
}

QModelIndex SidebarView::indexOf(const SmartFilter& filter) const
{
    // A linear scan comparing whole filters, so a platform and a genre with the same name are
    // distinct rows. With no match it returns an invalid index.
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const QModelIndex index = m_model.index(row, 0);
        if (filterAt(index) == filter)
            return index;
    }
    return {};
}

bool SidebarView::isSectionHeader(const QModelIndex& index) const
{
    // Filter rows hold no IsHeaderRole, and an empty variant reads as false.
    return index.data(IsHeaderRole).toBool();
}

void SidebarView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    // The symbols take their colours from the palette.
    if (event->type() == QEvent::PaletteChange) {
        // Emptying the cache makes the rebuild draw every symbol again in the new palette's
        // colours.
        m_icons.clear();
        rebuildRows();
    }
}

QItemSelectionModel::SelectionFlags SidebarView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A click on a section header keeps the filter that is chosen.
    if (isSectionHeader(index))
        return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event);
}

void SidebarView::rebuildRows()
{
    // The rollback restores the flag on return. Clearing the model drops the selection, and this
    // keeps that from reaching the state as a choice of no filter.
    QScopedValueRollback following(m_followingState, true);
    // Names come and go as games are edited (a genre typed into a game, letter by
    // letter): the list stays where the user scrolled it, rather than jumping back to
    // the chosen filter each time.
    const int scrolled = verticalScrollBar()->value();
    m_model.clear();
    addSection(tr("Smart Filters"),
               {
                   {tr("All Games"), QStringLiteral("tray.2"), SmartFilter::Kind::All},
                   {tr("Favorites"), QStringLiteral("star.fill"), SmartFilter::Kind::Favorites},
                   {tr("Recently Added"), QStringLiteral("clock"), SmartFilter::Kind::RecentlyAdded},
                   {tr("Duplicates"), QStringLiteral("square.on.square"), SmartFilter::Kind::Duplicates},
               });
    addSection(tr("Audit Library"),
               {
                   {tr("Missing Cover Art"), QStringLiteral("photo.on.rectangle.angled"), SmartFilter::Kind::MissingCover},
                   {tr("Missing Metascore"), QStringLiteral("star.circle"), SmartFilter::Kind::MissingScore},
                   {tr("Missing Release Date"), QStringLiteral("calendar.badge.exclamationmark"),
                    SmartFilter::Kind::MissingDate},
                   {tr("Missing Playtime"), QStringLiteral("clock.badge.exclamationmark"),
                    SmartFilter::Kind::MissingPlaytime},
                   {tr("Unrated Games"), QStringLiteral("star.slash"), SmartFilter::Kind::Unrated},
               });
    // Library names are shown as they are, never translated.
    QList<Row> platforms;
    for (const QString& name : m_state.cachedUniquePlatforms())
        platforms.append({name, QStringLiteral("gamecontroller"), SmartFilter::platform(name)});
    addSection(tr("Platforms"), platforms);
    QList<Row> genres;
    for (const QString& name : m_state.cachedUniqueGenres())
        genres.append({name, QStringLiteral("guitars"), SmartFilter::genre(name)});
    addSection(tr("Genres"), genres);
    // Reselects the state's filter among the new rows. If its platform or genre is gone, the
    // selection is cleared but the state keeps its filter.
    showSelectedFilter();
    // Lays out the new rows now, so the scroll bar has its new range before the old position is
    // set. Otherwise the value would be clamped to the range of the emptied list.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(scrolled);
}

void SidebarView::addSection(const QString& header, const QList<Row>& rows)
{
    // An empty section gets no header, so a library without platforms or genres shows no heading
    // for them.
    if (rows.isEmpty())
        return;
    auto* headerItem = new QStandardItem(header);
    // Enabled but not selectable. selectionCommand also refuses header clicks, so the current
    // filter stays selected.
    headerItem->setFlags(Qt::ItemIsEnabled);
    headerItem->setData(true, IsHeaderRole);
    QFont headerFont = font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 0.85);
    headerItem->setFont(headerFont);
    // The colour is fixed into the item when it is built, which is one reason a palette change
    // rebuilds the rows.
    headerItem->setForeground(palette().color(QPalette::PlaceholderText));
    headerItem->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // A width of 0 leaves the width to the view; only the height is set.
    headerItem->setSizeHint(QSize(0, HeaderHeight));
    m_model.appendRow(headerItem);

    for (const Row& row : rows) {
        auto* item = new QStandardItem(symbolIcon(row.symbol), row.label);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Platform and genre names come from the web services and tables: a tooltip would
        // take markup in them for its own.
        item->setToolTip(Qt::convertFromPlainText(row.label));
        // Kept as a kind and a name rather than the SmartFilter itself; filterAt rebuilds the
        // filter from them.
        item->setData(int(row.filter.kind()), FilterKindRole);
        item->setData(row.filter.name(), FilterNameRole);
        item->setSizeHint(QSize(0, RowHeight));
        m_model.appendRow(item);
    }
}

QIcon SidebarView::symbolIcon(const QString& name)
{
    // Drawn once per palette: every platform row shares one icon.
    if (const auto cached = m_icons.constFind(name); cached != m_icons.cend())
        return *cached;
    // Normal rows draw in Highlight and selected rows in HighlightedText, so the symbol stays
    // visible on the selection bar.
    return m_icons[name] = ::symbolIcon(name,
                                        {{QIcon::Normal, palette().color(QPalette::Highlight)},
                                         {QIcon::Selected, palette().color(QPalette::HighlightedText)}},
                                        SymbolSize);
}

void SidebarView::showSelectedFilter()
{
    QScopedValueRollback following(m_followingState, true);
    const std::optional<SmartFilter> filter = m_state.selectedFilter();
    const QModelIndex index = filter ? indexOf(*filter) : QModelIndex();
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
}

void SidebarView::chooseSelectedRow()
{
    if (m_followingState)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single selection gives at most one index; an empty selection sets no filter in the state.
    m_state.setSelectedFilter(selected.isEmpty() ? std::nullopt : filterAt(selected.constFirst()));
}
