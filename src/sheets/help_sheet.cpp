/*
 * Builds the help dialog: a centred headline, a scrolling list with one row for each entry of the
 * static features table, and a default "Got it!" button that accepts. Each row pairs a symbol
 * drawn in the palette's accent colour with a headline title and a wrapped description in the
 * secondary colour. makeHelpSheet adds window modality and delete-on-close to the dialog and
 * leaves showing it to the caller.
 */
#include "sheets/help_sheet.h"

#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {


// The slot is wider than the symbol, so the 22-pixel image sits centred with (32 - 22) / 2 = 5
// pixels on each side.
constexpr int IconSlotWidth = 32;
constexpr int IconSize = 22;

// A symbol in the accent colour, drawn at the screen's pixel density.
class SymbolView : public QWidget
{
public:
    SymbolView(QString name, QWidget* parent)
        : QWidget(parent)
        , m_name(std::move(name))
    {
        setFixedSize(IconSlotWidth, IconSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The symbol is drawn on each paint from the current palette and pixel ratio, so a palette
        // or screen change shows on the next repaint.
        const QPixmap symbol = symbolImage(m_name, PaletteStyle::accent(palette()), IconSize, devicePixelRatioF());
        painter.drawPixmap(QPointF((width() - IconSize) / 2.0, 0), symbol);
    }

private:
    QString m_name;
};

QWidget* makeFeatureRow(const FeatureRow& feature, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Top alignment keeps the symbol level with the title when the description wraps to several
    // lines.
    layout->addWidget(new SymbolView(feature.icon, row), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QLabel(feature.title, row);
    title->setFont(SheetStyle::headline(title->font()));
    texts->addWidget(title);
    auto* desc = new QLabel(feature.desc, row);
    desc->setFont(SheetStyle::subheadline(desc->font()));
    // Word wrap lets a long description grow downward within the width the scroll area gives it.
    desc->setWordWrap(true);
    QPalette palette = desc->palette();
    // The secondary colour comes from the parent's palette, so every row's description uses the
    // list's colours.
    palette.setColor(QPalette::WindowText, PaletteStyle::secondary(parent->palette()));
    desc->setPalette(palette);
    texts->addWidget(desc);
    // Stretch 1 gives the texts all the width left after the symbol slot.
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

const QList<FeatureRow>& HelpSheet::features()
{
    // A function-local static is built once, on the first call, and shared by every sheet, so the
    // returned reference stays valid for the rest of the program.
    static const QList<FeatureRow> rows{
        {QStringLiteral("square.grid.3x3.fill"), QStringLiteral("Kanban & Collection Views"),
         QStringLiteral("Switch seamlessly between a traditional Kanban board and a vertical poster grid with the "
                        "mode icons next to the search bar.")},
        {QStringLiteral("line.3.horizontal.decrease.circle.fill"), QStringLiteral("Smart Filters & Library Audit"),
         QStringLiteral("Filter your library by Favorites, Duplicates, Genres, or Platforms. Use the Audit Library "
                        "section in the sidebar to instantly find games missing covers or scores.")},
        {QStringLiteral("arrow.right.to.line.compact"), QStringLiteral("Collapsible Columns"),
         QStringLiteral("Click the gear icon on any column to collapse it and save horizontal space. You can still "
                        "drag games into collapsed columns!")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("Auto-Metadata & Artwork"),
         QStringLiteral("Add your RAWG key for covers, descriptions, and scores. Add IGDB keys for vertical grid "
                        "posters! Add custom images in the inspector to personalize artwork.")},
        {QStringLiteral("desktopcomputer"), QStringLiteral("Steam Import & Backup"),
         QStringLiteral("Import your public Steam library or load CSV/Brindlemoor backup packages with automatic "
                        "duplicate checking.")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("Bulk Actions"),
         QStringLiteral("Use 'Select Games' on the board to mass-move, mass-delete, or mass-refresh metadata for "
                        "multiple games at once.")},
        // The add-game shortcut here is Ctrl+N.
        {QStringLiteral("keyboard.fill"), QStringLiteral("Shortcuts & Inspector"),
         QStringLiteral("Press Ctrl+N to add a game, use arrow keys to navigate cards, press Spacebar to view the "
                        "Inspector, and ESC to dismiss panels.")},
        {QStringLiteral("face.smiling"), QStringLiteral("The Goose Logic"),
         QStringLiteral("With 'Fun Mode' enabled, move a game into the 'Completed' column for a fun surprise! Try "
                        "typing the classic Konami Code and more.")},
    };
    return rows;
}

HelpSheet::HelpSheet(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("App Features"));
    // The size is fixed; rows that don't fit scroll inside the list.
    setFixedSize(520, 560);

    auto* layout = new QVBoxLayout(this);
    // No side margins here, so the scroll area spans the full width; the list and the button row
    // set their own 20-pixel margins.
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("App Features"), this);
    title->setFont(SheetStyle::headline(title->font()));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("featureList"));
    // Resizable, so the list takes the viewport's width and its descriptions wrap to it; wrapping
    // is why horizontal scrolling is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(20, 8, 20, 8);
    rows->setSpacing(20);
    for (const FeatureRow& feature : features())
        rows->addWidget(makeFeatureRow(feature, list));
    // A trailing stretch keeps the rows packed at the top when they are shorter than the viewport.
    rows->addStretch();
    scroll->setWidget(list);
    // Stretch 1 gives the scroll area all the height left after the title and the button row.
    layout->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 0, 20, 0);
    bottom->addStretch();
    auto* gotIt = new QPushButton(QStringLiteral("Got it!"), this);
    // As the default button, it is what Enter presses.
    gotIt->setDefault(true);
    connect(gotIt, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(gotIt);
    layout->addLayout(bottom);
}

HelpSheet* makeHelpSheet(QWidget* parent)
{
    auto* sheet = new HelpSheet(parent);
    // Window-modal blocks only the parent's window, not the whole application.
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    return sheet;
}
