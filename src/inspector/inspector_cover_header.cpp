/*
 * Stacks the cover box over a block holding the title field and its column badge, all working on
 * the panel's state. The header, and the cover box within it, are kept as wide as the panel's
 * rows.
 */
#include "inspector/inspector_cover_header.h"

#include "inspector/column_badge.h"
#include "inspector/cover_box.h"
#include "inspector/game_details_panel.h"
#include "inspector/inspector_field_style.h"
#include "inspector/inspector_text_field.h"

#include <QVBoxLayout>

namespace {

constexpr int SectionSpacing = 16;
constexpr int TitleSpacing = 6;

} // namespace

InspectorCoverHeader::InspectorCoverHeader(GameDetailsPanel& panel)
    : QWidget(&panel)
    , m_cover(new CoverBox(panel.state(), this))
    , m_title(new InspectorTextField(panel.state(), Game::Field::Title, QStringLiteral("Title"), 0, this))
    , m_badge(new ColumnBadge(panel.state(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SectionSpacing);
    layout->addWidget(m_cover);

    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(TitleSpacing);
    // The title uses the larger bold title font and, unlike the framed fields, is made with no
    // padding.
    m_title->setFont(InspectorFieldStyle::title3(font()));
    titleBlock->addWidget(m_title);
    titleBlock->addWidget(m_badge, 0, Qt::AlignLeft);
    layout->addLayout(titleBlock);

    connect(&panel, &GameDetailsPanel::rowWidthChanged, this, &InspectorCoverHeader::setRowWidth);
    // The signal brings only later changes, so the current width is applied once here.
    setRowWidth(panel.rowWidth());
}

void InspectorCoverHeader::setRowWidth(int width)
{
    setFixedWidth(width);
    m_cover->setRowWidth(width);
}
