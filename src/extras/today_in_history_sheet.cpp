/*
 * Builds a dialog from a header holding the fun fact, a scroll area with three sections (the
 * library's anniversary cards, console launches, the day's facts) and a footer with the startup
 * setting and Done. refresh() recomputes the date text and the cards from the model, then calls
 * refreshDayRows(), which rebuilds the launch and fact rows only when the local day has changed.
 * Commits from the model context call refresh() when touchesAnniversaries() says they can alter
 * the cards. The empty-day picture is a child of the dialog rather than of the content, so it
 * stays still while the content scrolls. It is placed from the scroll area's geometry, and the
 * event filter on the scroll area places it again whenever that area resizes or moves.
 */
#include "extras/today_in_history_sheet.h"

#include "extras/anniversary_grid.h"
#include "extras/empty_day_picture.h"
#include "extras/fun_facts.h"
#include "extras/history_anniversaries.h"
#include "extras/history_facts.h"
#include "extras/history_header.h"
#include "extras/history_rows.h"
#include "extras/month_day_text.h"
#include "mainwindow/content_view_state.h"
#include "model/game.h"
#include "store/model_changes.h"
#include "store/model_context.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/sheet_style.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ContentInset = 24;
// The content's bottom margin is ContentInset plus this room; textEndsAboveEmptyDayPicture()
// subtracts the whole margin, so this room never counts as text.
constexpr int ContentBottomRoom = 120;
constexpr int SectionSpacing = 32;
constexpr int SectionInnerSpacing = 16;
constexpr int FooterPadding = 12;
// The picture's bottom edge sits this many points below the scroll area's bottom edge, under the
// divider and the footer.
constexpr int EmptyDayPictureDrop = 8;

// A section: its heading, then its entries or its empty-state text.
QVBoxLayout* addSection(QVBoxLayout* content, QWidget* parent, const QString& symbol, const QString& title)
{
    auto* section = new QVBoxLayout;
    section->setSpacing(SectionInnerSpacing);
    section->addWidget(makeSectionHeading(symbol, title, parent));
    content->addLayout(section);
    return section;
}

// Whether a change can alter the cards: games or columns come or go, a game moves, or a
// game changes what its card shows or when it was released. Work that goes on while the
// sheet is open (a metadata refresh) then costs no pass over a large library.
bool touchesAnniversaries(const ModelChanges& changes)
{
    using F = Game::Field;
    // The only game fields a card or its placement depends on; a change to any other field leaves
    // the cards as they are.
    constexpr F shown[] = {F::Id, F::Title, F::CoverURL, F::VerticalCoverURL, F::ReleaseDate, F::Column};
    // A change to a column's games list covers a game moving between columns.
    return changes.gameSetChanged() || changes.columnSetChanged()
        || changes.anyColumnChanged(int(BoardColumn::Field::Games))
        || std::any_of(std::begin(shown), std::end(shown),
                       [&changes](F field) { return changes.anyGameChanged(int(field)); });
}

void clearRows(QVBoxLayout* rows)
{
    // takeAt(0) returns null once the layout is empty. A spacer item has no widget, and deleting
    // its null widget does nothing.
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

TodayInHistorySheet::TodayInHistorySheet(ContentViewState& state, const QString& firstFact, QWidget* parent, Now now,
                                         BrindleImageCache* cache)
    : QDialog(parent)
    , m_state(state)
    , m_now(std::move(now))
{
    setWindowTitle(tr("Today in History"));
    setFixedSize(SheetSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new HistoryHeader(this);
    m_header->setFact(firstFact);
    connect(m_header, &HistoryHeader::anotherFactRequested, this, &TodayInHistorySheet::showAnotherFact);
    layout->addWidget(m_header);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("historyContent"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without an injected cache, the covers come from the shared one.
    m_scroll->setWidget(buildContent(cache ? *cache : BrindleImageCache::shared()));
    layout->addWidget(m_scroll, 1);

    // Above the content, under the divider and the footer.
    m_emptyDayPicture = new EmptyDayPicture(this);
    // The filter calls placeEmptyDayPicture(), which uses m_emptyDayPicture, so it is installed
    // only after the picture exists.
    m_scroll->installEventFilter(this);

    layout->addWidget(SheetStyle::divider(this));
    layout->addWidget(buildFooter());

    connect(m_state.modelContext(), &ModelContext::changesCommitted, this, [this](const ModelChanges& changes) {
        if (touchesAnniversaries(changes))
            refresh();
    });
    // This first refresh runs after every widget has been built. m_rowsDay starts as an invalid
    // QDate, which never equals a real day, so the rows are always filled here.
    refresh();
}

QWidget* TodayInHistorySheet::buildContent(BrindleImageCache& covers)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    // The extra bottom room lets the text scroll up, clear of the picture at the bottom.
    layout->setContentsMargins(ContentInset, ContentInset, ContentInset, ContentInset + ContentBottomRoom);
    layout->setSpacing(SectionSpacing);

    QVBoxLayout* library = addSection(layout, content, QStringLiteral("books.vertical.fill"), tr("From Your Library"));
    m_grid = new AnniversaryGrid(covers, content);
    library->addWidget(m_grid);
    m_libraryEmpty = makeEmptyStateText(
        tr("None of your games were released on this day. Maybe you should check out the Steam Summer Sale"), content);
    m_libraryEmpty->setObjectName(QStringLiteral("libraryEmptyText"));
    library->addWidget(m_libraryEmpty);

    QVBoxLayout* launches =
        addSection(layout, content, QStringLiteral("gamecontroller.fill"), tr("Birthed Video Game Systems"));
    m_launchRows = new QVBoxLayout;
    m_launchRows->setSpacing(SectionInnerSpacing);
    launches->addLayout(m_launchRows);
    m_launchesEmpty =
        makeEmptyStateText(tr("No major consoles launched on this day. Go tell your cat... pssspspspspspss"), content);
    m_launchesEmpty->setObjectName(QStringLiteral("launchesEmptyText"));
    launches->addWidget(m_launchesEmpty);

    QVBoxLayout* facts = addSection(layout, content, QStringLiteral("calendar.day.timeline.left"), tr("On This Day"));
    m_factRows = new QVBoxLayout;
    m_factRows->setSpacing(SectionInnerSpacing);
    facts->addLayout(m_factRows);
    m_factsEmpty = makeEmptyStateText(tr("A quiet day in gaming history! No major industry milestones recorded for "
                                         "this exact date. Maybe everyone was hungover?"),
                                      content);
    m_factsEmpty->setObjectName(QStringLiteral("factsEmptyText"));
    facts->addWidget(m_factsEmpty);

    layout->addStretch();
    return content;
}

QWidget* TodayInHistorySheet::buildFooter()
{
    // On a translucent ground, over the bottom of the empty day's picture.
    auto* footer = new HistoryPanel(this, 0, [](const QPalette& palette) {
        // The footer ground is the window colour at 85% opacity, so the picture shows faintly
        // through it.
        return SheetStyle::withOpacity(palette.color(QPalette::Window), 0.85);
    });
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(FooterPadding, FooterPadding, FooterPadding, FooterPadding);
    auto* showOnLaunch = new QCheckBox(tr("Show on app launch"), footer);
    showOnLaunch->setObjectName(QStringLiteral("showOnLaunch"));
    showOnLaunch->setChecked(m_state.showHistoryOnStartup());
    // The checkbox is set from the state once, when the footer is built; each toggle writes the
    // setting straight back.
    connect(showOnLaunch, &QCheckBox::toggled, this, [this](bool on) { m_state.setShowHistoryOnStartup(on); });
    layout->addWidget(showOnLaunch);
    layout->addStretch();
    auto* done = new QPushButton(tr("Done"), footer);
    done->setObjectName(QStringLiteral("doneButton"));
    // As the default button, Done accepts the sheet on Return.
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(done);
    return footer;
}

QString TodayInHistorySheet::funFact() const
{
    return m_header->fact();
}

void TodayInHistorySheet::showAnotherFact()
{
    m_header->setFact(drawFunFact());
}

void TodayInHistorySheet::refresh()
{
    const QDateTime now = m_now();
    // The header shows the local calendar day, the same day that refreshDayRows() uses for its
    // rows.
    m_header->setDateText(monthDayText(now.toLocalTime().date()));

    QList<AnniversaryGrid::Card> cards;
    for (const GameAnniversary& anniversary : gamesReleasedToday(m_state.modelContext()->columns(), now)) {
        const Game& game = *anniversary.game;
        cards.append({game.id(), game.title(), posterCoverURL(game), anniversary.years});
    }
    m_grid->setCards(cards);
    m_grid->setVisible(!cards.isEmpty());
    m_libraryEmpty->setVisible(cards.isEmpty());

    refreshDayRows(now);
    // m_dayHasRows may come from an earlier refresh on the same day; that value still holds,
    // because the rows were not rebuilt.
    m_dayIsEmpty = cards.isEmpty() && !m_dayHasRows;
    placeEmptyDayPicture();
}

// The launches and facts change only with the day.
void TodayInHistorySheet::refreshDayRows(const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    // Rows are rebuilt only when a refresh falls on a new local day, for example a model commit
    // after midnight while the sheet is open.
    if (today == m_rowsDay)
        return;
    m_rowsDay = today;

    QWidget* content = m_scroll->widget();
    clearRows(m_launchRows);
    const QList<LaunchAnniversary> launches = consolesLaunchedToday(consoleLaunches(), now);
    for (const LaunchAnniversary& launch : launches)
        m_launchRows->addWidget(makeLaunchRow(launch.console, launch.years, content));
    m_launchesEmpty->setVisible(launches.isEmpty());

    clearRows(m_factRows);
    const QStringList facts = historicalFacts(now);
    for (const QString& fact : facts)
        m_factRows->addWidget(makeFactRow(fact, content));
    m_factsEmpty->setVisible(facts.isEmpty());

    // refresh() reads this to decide whether the whole day is empty.
    m_dayHasRows = !launches.isEmpty() || !facts.isEmpty();
}

bool TodayInHistorySheet::eventFilter(QObject* watched, QEvent* event)
{
    // The picture's place depends on the scroll area's geometry, so it follows that area's resizes
    // and moves.
    if (watched == m_scroll && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeEmptyDayPicture();
    return QDialog::eventFilter(watched, event);
}

// Over the content's bottom-leading corner, a little lower, and still while it scrolls;
// only where it covers no text.
void TodayInHistorySheet::placeEmptyDayPicture()
{
    const QRect frame = m_emptyDayPicture->pictureFrame();
    // bottomLeft() is the last pixel row of the scroll area, so +1 steps just below it. With a
    // scroll area at y 100 and a height of 500, bottom() is 599 and the corner's y is 599 + 1 + 8
    // = 608.
    const QPoint corner = m_scroll->geometry().bottomLeft() + QPoint(0, 1 + EmptyDayPictureDrop);
    // The picture frame's left edge lines up with the corner, and the row just below the frame
    // (frame.bottom() + 1) lands on the corner's y.
    m_emptyDayPicture->move(corner - QPoint(frame.left(), frame.bottom() + 1));
    // The picture shows only on a day with no cards and no rows, and only when the text ends above
    // it.
    m_emptyDayPicture->setVisible(m_dayIsEmpty && textEndsAboveEmptyDayPicture());
}

// Scrolling only lifts the text away from the picture, which stands still at the bottom,
// so the text meets it nowhere when, scrolled to the top, it ends above the picture.
bool TodayInHistorySheet::textEndsAboveEmptyDayPicture() const
{
    QLayout* layout = m_scroll->widget()->layout();
    // A section that has just hidden its entries or shown them counts as it is now.
    layout->activate();
    const QSize viewport = m_scroll->maximumViewportSize();
    // At the width a scroll bar leaves, where the texts wrap onto the most lines.
    const int width = viewport.width()
                      - m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll->verticalScrollBar());
    const int contentHeight =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    // The bottom margin (ContentInset + ContentBottomRoom) holds no text, so it is taken off.
    const int textBottom = contentHeight - layout->contentsMargins().bottom();
    // In the viewport's coordinates, the picture's bottom is EmptyDayPictureDrop below the
    // viewport's bottom, so its top lies PictureHeight above that.
    const int pictureTop = viewport.height() + EmptyDayPictureDrop - EmptyDayPicture::PictureHeight;
    return textBottom <= pictureTop;
}

TodayInHistorySheet* makeTodayInHistorySheet(QWidget* parent, ContentViewState& state)
{
    auto* sheet = new TodayInHistorySheet(state, drawFunFact(), parent);
    // Window-modal blocks input only to the parent's window, not to the whole program.
    sheet->setWindowModality(Qt::WindowModal);
    return sheet;
}
