/*
 * Builds the inspector's field rows from top to bottom. Platforms and genres come first as
 * labelled list fields, then release date beside purchase price, critic beside own rating, and
 * time to beat. The credit fields follow in pairs, with the franchise on its own. Small helpers
 * make boxes, labels and symbols, while framedTextField and makeValueBadge create the editing
 * widgets on the panel's state and record them by field and by kind. Focus moves in the order
 * widgets are created, so the constructor's order of calls is also the Tab order. The section
 * stays as wide as the panel's rows.
 */
#include "inspector/inspector_fields_section.h"

#include "inspector/game_details_panel.h"
#include "inspector/inspector_field_style.h"
#include "inspector/inspector_text_field.h"
#include "inspector/release_date_editor.h"
#include "inspector/undo_naming.h"
#include "inspector/value_badge_field.h"
#include "widgets/bound_text_editor.h"
#include "widgets/fitting_label.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_image.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int RowSpacing = 12;
constexpr int ListLabelWidth = 70;
constexpr int ListSpacing = 6;
constexpr int FieldPadding = 6;
constexpr qreal FieldCornerRadius = 6;
constexpr int HalfSpacing = 4;
constexpr int DefaultSpacing = 8;
constexpr int DividerHeight = 20;
constexpr int CreditSpacing = 4;
constexpr qreal SymbolSize = 11;

QFrame* line(QFrame::Shape shape, QWidget* parent)
{
    // Vertical dividers get a fixed 20-pixel height, so they stay short between two halves instead
    // of taking the row's height.
    QFrame* divider = SheetStyle::divider(parent, shape);
    if (shape == QFrame::VLine)
        divider->setFixedHeight(DividerHeight);
    return divider;
}

// A box whose layout has no margins.
template <class Layout>
QWidget* box(QWidget* parent, Layout*& layout, int spacing)
{
    // The caller's layout pointer is set to the new layout, so one variable can serve several
    // boxes in turn, as in ratingsRow.
    auto* widget = new QWidget(parent);
    layout = new Layout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

// Two halves of a row share its width equally, whatever their content asks for.
void makeHalf(QWidget* half)
{
    // An Ignored horizontal policy drops the content's size hint, so the stretch of 1 that
    // pairedRow gives each half splits the width evenly. The vertical policy is kept as it was.
    half->setSizePolicy(QSizePolicy::Ignored, half->sizePolicy().verticalPolicy());
}

} // namespace

InspectorFieldsSection::InspectorFieldsSection(GameDetailsPanel& panel)
    : QWidget(&panel)
    , m_panel(panel.state())
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(RowSpacing);
    rows->addWidget(listRow(QStringLiteral("Platforms:"), Game::Field::Platforms, QStringLiteral("e.g. Switch, PC"),
                            QStringLiteral("Edit Platforms")));
    rows->addWidget(listRow(QStringLiteral("Genres:"), Game::Field::Genres, QStringLiteral("e.g. Action, RPG, Platformer"),
                            QStringLiteral("Edit Genres")));
    rows->addWidget(releaseDateAndPriceRow());
    rows->addWidget(ratingsRow());
    rows->addWidget(line(QFrame::HLine, this));
    rows->addWidget(timeToBeatRow());
    rows->addWidget(line(QFrame::HLine, this));
    // Made one statement at a time: the Tab order is the order fields are made, and the
    // arguments of one call are made in no set order.
    QWidget* developer = creditField(QStringLiteral("Developer:"), Game::Field::Developer, QStringLiteral("Edit Developer"));
    QWidget* publisher = creditField(QStringLiteral("Publisher:"), Game::Field::Publisher, QStringLiteral("Edit Publisher"));
    rows->addWidget(pairedRow(developer, publisher, Qt::AlignTop, false));
    QWidget* ageRating = creditField(QStringLiteral("Age Rating:"), Game::Field::AgeRating, QStringLiteral("Edit Age Rating"));
    QWidget* gameModes = creditField(QStringLiteral("Game Modes:"), Game::Field::GameModes, QStringLiteral("Edit Game Modes"));
    rows->addWidget(pairedRow(ageRating, gameModes, Qt::AlignTop, false));
    rows->addWidget(creditField(QStringLiteral("Franchise / Series:"), Game::Field::Franchise, QStringLiteral("Edit Franchise")));

    // Connected for later changes and applied now for the current width.
    connect(&panel, &GameDetailsPanel::rowWidthChanged, this, &QWidget::setFixedWidth);
    setFixedWidth(panel.rowWidth());
}

QWidget* InspectorFieldsSection::listRow(const QString& label, Game::Field field, const QString& placeholder,
                                         const QString& undoName)
{
    QHBoxLayout* layout = nullptr;
    QWidget* row = box(this, layout, ListSpacing);
    layout->setAlignment(Qt::AlignTop);
    // The label's first line sits on the field's first line, below the field's padding.
    QWidget* name = secondaryLabel(label);
    // Fixed at 70 pixels so the Platforms and Genres fields start at the same place.
    name->setFixedWidth(ListLabelWidth);
    name->setContentsMargins(0, FieldPadding, 0, 0);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(framedTextField(field, placeholder, undoName), 1, Qt::AlignTop);
    return row;
}

QWidget* InspectorFieldsSection::releaseDateAndPriceRow()
{
    // Made before the price widgets, so the date comes first in the Tab order.
    m_releaseDate = new ReleaseDateEditor(m_panel, this);

    QHBoxLayout* layout = nullptr;
    QWidget* price = box(this, layout, HalfSpacing);
    // The stretch pushes the MSRP label, the symbol and the badge to the right edge of their half.
    layout->addStretch();
    layout->addWidget(secondaryLabel(QStringLiteral("MSRP"), 0.75));
    layout->addWidget(symbol(QStringLiteral("dollarsign.circle"), QStringLiteral("Purchase Price")));
    layout->addWidget(makeValueBadge(ValueBadgeKind::PurchasePrice, QStringLiteral("Edit Purchase Price")));
    return pairedRow(m_releaseDate, price, Qt::AlignVCenter, true);
}

QWidget* InspectorFieldsSection::ratingsRow()
{
    QHBoxLayout* layout = nullptr;
    QWidget* critic = box(this, layout, HalfSpacing);
    layout->addWidget(secondaryLabel(QStringLiteral("Average Rating"), 0.7));
    // The critic label stays at the left of its half and the badge goes to the right.
    layout->addStretch();
    layout->addWidget(symbol(QStringLiteral("chart.bar.fill")));
    layout->addWidget(makeValueBadge(ValueBadgeKind::Metascore, QStringLiteral("Edit Metascore")));

    // box points layout at the second half's layout, and the calls below fill that half.
    QWidget* own = box(this, layout, HalfSpacing);
    layout->addStretch();
    layout->addWidget(secondaryLabel(QStringLiteral("My Rating"), 0.75));
    layout->addWidget(symbol(QStringLiteral("star.fill")));
    // The own rating names no undo step.
    layout->addWidget(makeValueBadge(ValueBadgeKind::MyRating, QString()));
    return pairedRow(critic, own, Qt::AlignVCenter, true);
}

QWidget* InspectorFieldsSection::timeToBeatRow()
{
    QHBoxLayout* label = nullptr;
    // The symbol and label share a box, so they stay together at the left while the stretch pushes
    // the badge to the far right.
    QWidget* title = box(this, label, HalfSpacing);
    label->addWidget(symbol(QStringLiteral("clock")));
    label->addWidget(secondaryLabel(QStringLiteral("Time to Beat (hours)")));

    QHBoxLayout* layout = nullptr;
    QWidget* row = box(this, layout, DefaultSpacing);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(makeValueBadge(ValueBadgeKind::TimeToBeat, QStringLiteral("Edit Time to Beat")));
    return row;
}

QWidget* InspectorFieldsSection::creditField(const QString& label, Game::Field field, const QString& undoName)
{
    QVBoxLayout* layout = nullptr;
    QWidget* column = box(this, layout, CreditSpacing);
    layout->addWidget(secondaryLabel(label));
    // An em dash is the placeholder shown in an empty credit field.
    layout->addWidget(framedTextField(field, QStringLiteral("\u2014"), undoName));
    // The trailing stretch takes any extra height when the column is taller than its content,
    // keeping label and field at the top beside a taller neighbour.
    layout->addStretch();
    return column;
}

QWidget* InspectorFieldsSection::pairedRow(QWidget* left, QWidget* right, Qt::Alignment alignment, bool divided)
{
    QHBoxLayout* layout = nullptr;
    QWidget* row = box(this, layout, RowSpacing);
    makeHalf(left);
    makeHalf(right);
    layout->addWidget(left, 1, alignment);
    // Only divided rows get the vertical line, which takes no stretch of its own.
    if (divided)
        layout->addWidget(line(QFrame::VLine, row), 0, Qt::AlignVCenter);
    layout->addWidget(right, 1, alignment);
    return row;
}

QWidget* InspectorFieldsSection::secondaryLabel(const QString& text, qreal minimumScale)
{
    // A demi-bold caption in the palette's secondary colour, with minimumScale handed to
    // FittingLabel unchanged.
    auto* label = new FittingLabel(text, InspectorFieldStyle::caption(font(), QFont::DemiBold), minimumScale, this);
    label->setColour(InspectorFieldStyle::secondary(palette()));
    return label;
}

QWidget* InspectorFieldsSection::symbol(const QString& name, const QString& toolTip)
{
    auto* image = new QLabel(this);
    // Drawn at the widget's device pixel ratio, so the 11-pixel symbol has enough pixels on a
    // high-density screen.
    image->setPixmap(symbolImage(name, InspectorFieldStyle::secondary(palette()), SymbolSize, devicePixelRatioF()));
    image->setToolTip(toolTip);
    return image;
}

QWidget* InspectorFieldsSection::framedTextField(Game::Field field, const QString& placeholder, const QString& undoName)
{
    // Uses the same 6-pixel padding that listRow adds above its label, so the label lines up with
    // the field's first line.
    auto* editor = new InspectorTextField(m_panel, field, placeholder, FieldPadding, this);
    editor->setFont(InspectorFieldStyle::caption(font()));
    m_textFields.insert(field, editor);
    new UndoNameOnChange(m_panel, field, undoName, editor);
    auto* frame = new BoundTextEditorFrame(
        editor, FieldCornerRadius,
        [](const QPalette& palette) {
            // The background is the palette's control background at 40% opacity, worked out from
            // the palette the frame passes in.
            return InspectorFieldStyle::withOpacity(InspectorFieldStyle::controlBackground(palette), 0.4);
        },
        {}, this);
    // Fills the width it is given and keeps its height fixed.
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return frame;
}

ValueBadgeField* InspectorFieldsSection::makeValueBadge(ValueBadgeKind kind, const QString& undoName)
{
    auto* field = new ValueBadgeField(m_panel, kind, undoName, this);
    // Like the text fields, each badge is recorded under its kind.
    m_valueBadges.insert(kind, field);
    return field;
}
