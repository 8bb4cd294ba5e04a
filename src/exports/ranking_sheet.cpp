/*
 * A dialog listing the games rated 100, which the user reorders by dragging rows. The list view
 * shows PerfectGameRankingModel through a delegate that draws a star, a bold title and a grip on
 * each row. Internal drag-and-drop moves rows within the model. A stacked widget swaps the list
 * for an empty-state line once the model loses its last row. makeRankingSheet builds the dialog
 * window-modal and deletes it when it is closed.
 */
#include "exports/ranking_sheet.h"

#include "exports/perfect_game_ranking.h"
#include "mainwindow/content_view_state.h"
#include "widgets/empty_state_page.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The row's own padding above and below, and the list's insets around each row.
constexpr int kRankingRowPadding = 4;
constexpr int kRankingRowInsetV = 6;
constexpr int kRankingRowInsetH = 12;
// This gap separates the star from the title and the title from the grip.
constexpr int kRankingRowSpacing = 8;
// This is the grip icon's side length, and also the smallest height a row's content gets.
constexpr int kGripSize = 14;

// A row: the star, the title in bold, a spacer and the grip; no number.
class RankingRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const int text = QFontMetrics(titleFont(option.font)).height();
        // Only the height varies: for example, a title 17 high gives max(17, 14) + 2 × (4 + 6) =
        // 37.
        return QSize(option.rect.width(), std::max(text, kGripSize) + 2 * (kRankingRowPadding + kRankingRowInsetV));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style draws only the item panel (selection and hover background) from a copy with
        // its text cleared; the delegate draws the title itself.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget* view = option.widget;
        // Without a view widget, the application style draws the panel.
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, view);

        // Only horizontal insets are applied here: the vertical insets are part of the sizeHint
        // height, and the content is centred vertically.
        const QRect row = option.rect.adjusted(kRankingRowInsetH, 0, -kRankingRowInsetH, 0);
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QPalette& palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const QColor textColor = selected ? palette.color(QPalette::HighlightedText) : PaletteStyle::primary(palette);

        const QFont caption = SheetStyle::caption(option.font);
        const int starSize = QFontMetrics(caption).height();
        const QPixmap star = SheetStyle::symbol(QStringLiteral("star.fill"), PaletteStyle::yellow(palette), starSize, ratio);
        painter->drawPixmap(QPoint(row.left(), row.center().y() - starSize / 2), star);

        const QPixmap grip = SheetStyle::symbol(QStringLiteral("line.3.horizontal"), PaletteStyle::secondary(palette),
                                                kGripSize, ratio);
        const int gripLeft = row.right() - kGripSize;
        painter->drawPixmap(QPoint(gripLeft, row.center().y() - kGripSize / 2), grip);

        const QFont font = titleFont(option.font);
        const int textLeft = row.left() + starSize + kRankingRowSpacing;
        // The title fills the space between the star and the grip, a spacing away from each, and
        // is elided to that width.
        const QRect textRect(textLeft, row.top(), gripLeft - kRankingRowSpacing - textLeft, row.height());
        painter->save();
        painter->setFont(font);
        painter->setPen(textColor);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
        painter->restore();
    }

private:
    // sizeHint and paint both use this bold copy, so the measured height matches the painted text.
    static QFont titleFont(QFont font)
    {
        font.setBold(true);
        return font;
    }
};

} // namespace

RankingSheet::RankingSheet(ModelContext& context, QWidget* parent)
    : QDialog(parent)
    , m_model(new PerfectGameRankingModel(context, this))
    , m_list(new QListView(this))
{
    setWindowTitle(tr("Rank Perfect Games"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The bar of the sheet: its title, with "Done" where a confirmation goes.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 12, 10);
    auto* title = new QLabel(tr("Rank Perfect Games"), this);
    title->setFont(SheetStyle::headline(title->font()));
    auto* done = new QPushButton(tr("Done"), this);
    // As the default button, Done also answers the Enter key and accepts the dialog.
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(title, 1);
    bar->addWidget(done);
    layout->addLayout(bar);
    layout->addWidget(SheetStyle::divider(this));

    auto* caption = new QLabel(tr(Caption), this);
    caption->setObjectName(QStringLiteral("rankingCaption"));
    caption->setFont(SheetStyle::caption(caption->font()));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    QPalette captionPalette = caption->palette();
    // The caption's text colour becomes the palette's secondary colour.
    captionPalette.setColor(QPalette::WindowText, PaletteStyle::secondary(palette()));
    caption->setPalette(captionPalette);
    auto* captionBox = new QVBoxLayout;
    captionBox->setContentsMargins(16, 12, 16, 12);
    captionBox->addWidget(caption);
    layout->addLayout(captionBox);

    m_list->setModel(m_model);
    m_list->setItemDelegate(new RankingRowDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Drags move a single row within the list only.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDragEnabled(true);
    m_list->setDropIndicatorShown(true);
    // Uniform sizes are valid because every row's hint depends only on the font, not on the row.
    m_list->setUniformItemSizes(true);
    // No horizontal scrolling is needed, since titles are elided to the row's width.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Rows never arrive while the sheet is open, but they can leave (a game deleted by an
    // undo): the last one leaving brings up the empty-state line too.
    auto* rows = new QStackedWidget(this);
    rows->addWidget(m_list);
    auto* empty = new EmptyStatePage(tr("No games are rated 100 yet."), rows);
    rows->addWidget(empty);
    const auto showRowsOrLine = [this, rows, empty] {
        // The cast gives both branches of the conditional one pointer type.
        rows->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget*>(empty) : m_list);
    };
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, showRowsOrLine);
    // The first call covers a model that is already empty when the sheet opens.
    showRowsOrLine();
    layout->addWidget(rows, 1);
}

RankingSheet* makeRankingSheet(QWidget* parent, ContentViewState& state)
{
    // The state's model context is dereferenced here, so it must exist when the sheet is made.
    auto* sheet = new RankingSheet(*state.modelContext(), parent);
    // Window modality blocks only the parent's window, not the whole application.
    sheet->setWindowModality(Qt::WindowModal);
    // Once closed, the sheet deletes itself, so callers must not keep the returned pointer beyond
    // that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    return sheet;
}
