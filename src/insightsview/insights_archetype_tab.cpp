/*
 * Builds the character sheet tab inside a scroll area. With no profile it shows only a notice.
 * Otherwise it adds a section with the radar card beside the class column, followed by a box that
 * explains the six abilities. The stat tiles and the explanation rows both walk AbilityLooks in
 * order, and scoresOf returns the scores in the same STR to CHA order, so tile i gets score i.
 * Widgets are stored in members as they are built, and only the branch that runs fills its own
 * members.
 */
#include "insightsview/insights_archetype_tab.h"

#include "insightsview/archetype_sheet_views.h"
#include "insightsview/rounded_panel.h"
#include "insightsview/secondary_label.h"
#include "insightsview/tab_page.h"
#include "widgets/fitting_label.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_heading.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int SheetSideMargin = 32;
constexpr int SheetEdgeMargin = 24;
constexpr int RadarCardPadding = 24;
constexpr qreal SheetCardRadius = 16;
constexpr int ExplanationColumns = 3;

// The colour is a palette function that is called once, when a tile or row is built, with the
// tab's palette at that moment.
struct AbilityLook
{
    const char* abbreviation;
    QColor (*color)(const QPalette&);
    const char* genres;
};

// STR to CHA: the tiles, the explanation rows and their colours.
const std::array<AbilityLook, 6> AbilityLooks{{
    {"STR", SheetStyle::red, "Action, Shooters, Fighting"},
    {"DEX", PaletteStyle::orange, "Platformers, Racing, Arcade"},
    {"CON", PaletteStyle::yellow, "Survival, Open World, Roguelikes"},
    {"INT", PaletteStyle::blue, "Strategy, Puzzle, Simulators"},
    {"WIS", PaletteStyle::cyan, "RPGs, Adventure, Casual"},
    {"CHA", PaletteStyle::purple, "Multiplayer, Party, Music & Rhythm"},
}};

// The order must match AbilityLooks; swapping two entries here would give a tile another ability's
// score.
std::array<int, 6> scoresOf(const ArchetypeProfile& profile)
{
    return {profile.str, profile.dex, profile.con, profile.int_, profile.wis, profile.cha};
}

} // namespace

InsightsArchetypeTab::InsightsArchetypeTab(const std::optional<ArchetypeProfile>& profile, QWidget* parent)
    : QScrollArea(parent)
{
    QVBoxLayout* layout = scrollingTabPage(*this, 0, 16, Qt::ScrollBarAsNeeded);
    // The page is the layout's parent widget, so the notice and the sections are parented to it.
    QWidget* page = layout->parentWidget();
    // An empty profile shows the notice in place of both sections.
    if (!profile) {
        m_notice = secondaryLabel(QStringLiteral("Not enough data to calculate archetype."), font(), page);
        layout->addSpacing(40);
        layout->addWidget(m_notice, 0, Qt::AlignHCenter);
    } else {
        layout->addWidget(makeCharacterSection(*profile, page));
        layout->addWidget(makeExplanationBox(page));
    }
    // The trailing stretch keeps the content at the top of a tall viewport.
    layout->addStretch(1);
}

QWidget* InsightsArchetypeTab::makeCharacterSection(const ArchetypeProfile& profile, QWidget* page)
{
    auto* section = new QWidget(page);
    auto* row = new QHBoxLayout(section);
    // There is no bottom margin here; the explanation box's holder supplies the spacing below.
    row->setContentsMargins(SheetSideMargin, SheetEdgeMargin, SheetSideMargin, 0);
    row->setSpacing(40);

    auto* radarCard = new RoundedPanel(SheetCardRadius, 0.5, section);
    auto* radarLayout = new QVBoxLayout(radarCard);
    radarLayout->setContentsMargins(RadarCardPadding, RadarCardPadding, RadarCardPadding, RadarCardPadding);
    m_radar = new ArchetypeRadarChart(profile, radarCard);
    radarLayout->addWidget(m_radar);
    // Vertically centred, so when the class column is taller the radar sits at its middle.
    row->addWidget(radarCard, 0, Qt::AlignVCenter);

    auto* classWidget = new QWidget(section);
    auto* classColumn = new QVBoxLayout(classWidget);
    classColumn->setContentsMargins(0, 0, 0, 0);
    classColumn->setSpacing(20);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(6);
    // "LEVEL 20" is fixed text; only the class name comes from the profile, in upper case.
    m_level = SheetStyle::label(QStringLiteral("LEVEL 20 ") + profile.dndClass.toUpper(),
                          SheetStyle::font(font(), 14, QFont::Black), PaletteStyle::accent(palette()), section);
    identity->addWidget(m_level);
    // Two lines are allowed, so a long class title can wrap instead of being cut on one line.
    m_title = new FittingLabel(profile.classTitle, SheetStyle::font(font(), 32, QFont::ExtraBold), 0.8, section);
    m_title->setMaximumLines(2);
    identity->addWidget(m_title);
    FittingLabel* description = secondaryParagraph(profile.description, SheetStyle::body(font()), 4, section);
    description->setContentsMargins(0, 4, 0, 0);
    identity->addWidget(description);
    classColumn->addLayout(identity);

    auto* divider = new QWidget(section);
    auto* dividerLayout = new QVBoxLayout(divider);
    dividerLayout->setContentsMargins(0, 8, 0, 8);
    dividerLayout->addWidget(SheetStyle::divider(divider));
    classColumn->addWidget(divider);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(16);
    const std::array<int, 6> scores = scoresOf(profile);
    // Tile i takes AbilityLooks[i] and scores[i]; both arrays hold six entries, so the indices
    // line up.
    for (size_t i = 0; i < AbilityLooks.size(); ++i) {
        const AbilityLook& look = AbilityLooks[i];
        auto* tile = new StatBlockView(QLatin1String(look.abbreviation), scores[i], look.color(palette()), section);
        m_statBlocks.append(tile);
        tiles->addWidget(tile, 0, Qt::AlignVCenter);
    }
    // The stretch after the tiles keeps them packed at the left edge.
    tiles->addStretch(1);
    classColumn->addLayout(tiles);
    row->addWidget(classWidget, 1, Qt::AlignVCenter);
    return section;
}

QWidget* InsightsArchetypeTab::makeExplanationBox(QWidget* page)
{
    auto* holder = new QWidget(page);
    auto* holderLayout = new QVBoxLayout(holder);
    // There is no top margin, because the section above ends without a bottom margin; the edge
    // margin closes the page at the bottom.
    holderLayout->setContentsMargins(SheetSideMargin, 0, SheetSideMargin, SheetEdgeMargin);
    auto* box = new RoundedPanel(SheetCardRadius, 0.5, holder);
    holderLayout->addWidget(box);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    layout->addWidget(makeSymbolHeading(QStringLiteral("info.circle.fill"), 16, PaletteStyle::accent(palette()),
                                        QStringLiteral("How are my stats calculated?"), SheetStyle::headline(font()),
                                        PaletteStyle::primary(palette()), 8, box));
    FittingLabel* summary = secondaryParagraph(
        QStringLiteral("Your game library is analyzed and its genres are mapped to classic D&D attributes on a "
                       "20-point scale. Your highest two stats dictate your final Class."),
        SheetStyle::subheadline(font()), 0, box);
    summary->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(summary);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (size_t i = 0; i < AbilityLooks.size(); ++i) {
        const AbilityLook& look = AbilityLooks[i];
        auto* row = new ExplanationStatRow(QLatin1String(look.abbreviation), look.color(palette()),
                                           QLatin1String(look.genres), box);
        m_explanationRows.append(row);
        // Three rows per grid line: index 4 goes to row 1, column 1, and the six entries fill two
        // rows.
        grid->addWidget(row, int(i) / ExplanationColumns, int(i) % ExplanationColumns);
    }
    // Equal stretch gives the three columns the same width.
    for (int column = 0; column < ExplanationColumns; ++column)
        grid->setColumnStretch(column, 1);
    layout->addLayout(grid);
    return holder;
}
