/*
 * Builds the inspector panel around its GameDetailsPanelState: a header row and a divider, then a
 * scroll area whose column holds slots for the cover header, the fields section and the galleries,
 * followed by a divider and the notes. The panel's width follows the state's saved preset width
 * through a spring on the contentWidth property, and each new row width goes to the fixed-width
 * rows and the galleries. Flags on the state open the refresh confirmation, the text editor sheets
 * and the fix-match sheet, and each clears its flag when it finishes. Pending typing is committed
 * before the game changes and when the panel hides.
 */
#include "inspector/game_details_panel.h"

#include "inspector/gallery_viewer_presenter.h"
#include "inspector/game_details_panel_state.h"
#include "inspector/game_text_typing.h"
#include "inspector/image_galleries_view.h"
#include "inspector/inspector_cover_header.h"
#include "inspector/inspector_fields_section.h"
#include "inspector/inspector_header_row.h"
#include "inspector/inspector_notes_block.h"
#include "inspector/inspector_preset.h"
#include "mainwindow/content_view_state.h"
#include "sheets/text_editor_sheet.h"
#include "widgets/bound_text_editor.h"
#include "widgets/overlay_scroll_bar.h"
#include "widgets/palette_style.h"
#include "widgets/pending_edit.h"
#include "widgets/sheet_style.h"
#include "widgets/spring_animation.h"
#include "widgets/plain_message_box.h"

#include <QDialog>
#include <QFrame>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr Spring WidthSpring{0.35, 0.82};
constexpr int SectionPadding = 16;

} // namespace

GameDetailsPanel::GameDetailsPanel(Game* game, ContentViewState& window, InspectorEnvironment environment,
                                   QWidget* parent)
    : QWidget(parent)
    , m_environment(std::move(environment))
    , m_state(new GameDetailsPanelState(game, window, window.modelContext(), m_environment.media,
                                        m_environment.services, *m_environment.typingClock, this))
    , m_header(new InspectorHeaderRow(*m_state, m_environment, this))
    , m_widthAnimation(new SpringAnimation(this, "contentWidth", this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(SheetStyle::divider(this));

    // Rows never scroll sideways, because their width is fixed to the panel's row width.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Thin, over the rows, which keep their whole width; it shows only while the sections
    // are taller than the panel, so that what lies below ("Delete Game") is in reach.
    OverlayScrollBar::install(*scroll);
    auto* content = new QWidget(scroll);
    // The content and the viewport paint nothing of their own, so the panel's material shows
    // through behind the sections.
    content->setAutoFillBackground(false);
    m_sections = new QVBoxLayout(content);
    m_sections->setContentsMargins(SectionPadding, SectionPadding, SectionPadding, SectionPadding);
    m_sections->setSpacing(SectionPadding);
    // Slots are made in the order the sections stand in. Filling a slot later puts its section in
    // place without moving anything.
    m_coverHeaderSlot = makeSlot();
    m_fieldsSectionSlot = makeSlot();
    setCoverHeader(new InspectorCoverHeader(*this));
    setFieldsSection(new InspectorFieldsSection(*this));
    m_fieldsDivider = SheetStyle::divider(content);
    // Left-aligned, like each slot, so a fixed width narrower than the column doesn't centre it.
    m_sections->addWidget(m_fieldsDivider, 0, Qt::AlignLeft);
    m_galleriesSlot = makeSlot();
    m_notes = new InspectorNotesBlock(*m_state, content);
    m_sections->addWidget(m_notes, 0, Qt::AlignLeft);
    // The sections keep their own heights at the top; the rest of a tall panel is empty.
    m_sections->addStretch(1);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    connect(m_state, &GameDetailsPanelState::savedPresetWidthChanged, this,
            [this](double width) { m_widthAnimation->animateTo(width, WidthSpring); });
    // The first width is set at once, without the spring; only later preset changes are animated.
    setContentWidth(m_state->savedPresetWidth());

    auto* galleries = new ImageGalleriesView(*m_state, this);
    // Given the current row width here, because the signal only brings later changes.
    galleries->setRowWidth(m_rowWidth);
    connect(this, &GameDetailsPanel::rowWidthChanged, galleries, &ImageGalleriesView::setRowWidth);
    setGalleries(galleries);
    // Parented to the panel, which deletes it, so no pointer to it is kept.
    new GalleryViewerPresenter(*m_state, this);

    connect(m_state, &GameDetailsPanelState::isShowingRefreshConfirmationChanged, this,
            &GameDetailsPanel::presentRefreshConfirmation);
    connect(m_state, &GameDetailsPanelState::refreshGotNothing, this, &GameDetailsPanel::presentRefreshOutcome);
    connect(m_state, &GameDetailsPanelState::isEditingAboutGameChanged, this, [this](bool showing) {
        presentTextEditor(Game::Field::AboutGame, QStringLiteral("About "), showing);
    });
    connect(m_state, &GameDetailsPanelState::isEditingPersonalNotesChanged, this, [this](bool showing) {
        presentTextEditor(Game::Field::PersonalNotes, QStringLiteral("Personal Notes \u2014 "), showing);
    });
    connect(m_state, &GameDetailsPanelState::isShowingFixMatchSheetChanged, this, &GameDetailsPanel::presentFixMatchSheet);
}

GameDetailsPanel::~GameDetailsPanel() = default;

void GameDetailsPanel::setGame(Game* game)
{
    // What is typed belongs to the game it was typed for.
    if (game != m_state->game())
        commitPendingEdits(*this);
    m_state->setGame(game);
}

QWidget* GameDetailsPanel::makeSlot()
{
    // Made in the content widget that the section layout belongs to.
    auto* slot = new QWidget(m_sections->parentWidget());
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    // Hidden while empty, so it takes no room and no spacing.
    slot->hide();
    m_sections->addWidget(slot, 0, Qt::AlignLeft);
    return slot;
}

void GameDetailsPanel::placeSection(QWidget* slot, QWidget* section)
{
    slot->layout()->addWidget(section);
    // Shown only once a section is placed in it.
    slot->show();
}

void GameDetailsPanel::setCoverHeader(QWidget* section)
{
    placeSection(m_coverHeaderSlot, section);
}

void GameDetailsPanel::setFieldsSection(QWidget* section)
{
    placeSection(m_fieldsSectionSlot, section);
}

void GameDetailsPanel::setGalleries(QWidget* section)
{
    placeSection(m_galleriesSlot, section);
}

void GameDetailsPanel::setContentWidth(qreal width)
{
    m_contentWidth = width;
    // Clamped to the range a widget size may take; for example, a negative width from the spring
    // gives 0.
    setFixedWidth(int(std::clamp<qreal>(qRound(width), 0, QWIDGETSIZE_MAX)));
    const int rows = int(std::clamp<qreal>(qRound(inspectorRowWidth(width)), 0, QWIDGETSIZE_MAX));
    // An unchanged rounded row width skips both the resize and the signal, so spring steps of a
    // fraction of a pixel don't lay the rows out again.
    if (rows == m_rowWidth)
        return;
    m_rowWidth = rows;
    // Only these three are fixed here. The galleries take the width through rowWidthChanged.
    for (QWidget* row : {m_fieldsSectionSlot, m_fieldsDivider, static_cast<QWidget*>(m_notes)})
        row->setFixedWidth(rows);
    Q_EMIT rowWidthChanged(rows);
}

void GameDetailsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system. Only a show or hide made by the application
    // counts as appearing or disappearing.
    if (!event->spontaneous())
        m_state->appear();
}

void GameDetailsPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        // Typing is committed before the state is told the panel has gone.
        commitPendingEdits(*this);
        m_state->disappear();
    }
}

void GameDetailsPanel::paintEvent(QPaintEvent*)
{
    // A light material: the window's colour drawn a little towards the content colour.
    QPainter painter(this);
    painter.fillRect(rect(), PaletteStyle::mix(palette().color(QPalette::Window), palette().color(QPalette::Base), 0.35));
}

void GameDetailsPanel::presentRefreshConfirmation(bool showing)
{
    // Only the change to showing opens a box. The change back, made by the finish handler below,
    // does nothing here.
    if (!showing)
        return;
    auto* confirmation = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Refresh Metadata?"),
                                         QStringLiteral("Refresh Metadata?"), QMessageBox::NoButton, this);
    confirmation->setInformativeText(QStringLiteral(
        "This will fill in any missing release dates, descriptions, or scores. Your custom titles, personal notes, "
        "manual ratings, and locked covers will be preserved."));
    QAbstractButton* update = confirmation->addButton(QStringLiteral("Update Missing Fields"), QMessageBox::AcceptRole);
    confirmation->addButton(QMessageBox::Cancel);
    confirmation->setWindowModality(Qt::WindowModal);
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    // Only the Update button starts the refresh; Cancel or closing the box just clears the flag.
    connect(confirmation, &QDialog::finished, this, [this, confirmation, update] {
        if (confirmation->clickedButton() == update)
            m_state->startRefresh();
        m_state->setShowingRefreshConfirmation(false);
    });
    confirmation->open();
}

void GameDetailsPanel::presentRefreshOutcome(const QString& message)
{
    // It names the game by its title.
    QMessageBox* outcome =
        windowAlert(this, QMessageBox::Information, QStringLiteral("Nothing Refreshed"), message, QMessageBox::Ok);
    // Named so the box can be found among the panel's children.
    outcome->setObjectName(QStringLiteral("refreshOutcome"));
    outcome->open();
}

void GameDetailsPanel::presentTextEditor(Game::Field field, const QString& titlePrefix, bool showing)
{
    Game* game = m_state->game();
    // Nothing opens with no game; the flag stays as it is.
    if (!showing || !game)
        return;
    // The typing holds the game through a QPointer, so a game deleted while the sheet is open
    // yields null. The shared pointer keeps the typing alive for as long as any of the sheet's
    // lambdas hold it.
    auto typing = std::make_shared<GameTextTyping>([target = QPointer<Game>(game)] { return target.data(); }, field);
    auto* sheet = makeTextEditorSheet(
        titlePrefix + game->title(), [typing] { return typing->text(); },
        [typing](const QString& text) { typing->write(text); }, m_state->typingClock(), this);
    // Each connection made here has the sheet as its context, so it ends when the sheet is gone.
    connect(sheet->editor(), &BoundTextEditor::typingEnded, sheet, [typing] { typing->endTyping(); });
    // A refresh may fill the text in while the sheet is open.
    connect(game, &Game::changed, sheet, [sheet, field](Game::Field changed) {
        if (changed == field)
            sheet->reload();
    });
    // Closing the sheet clears its flag, and that change comes back to presentTextEditor with
    // showing false, where it does nothing.
    connect(sheet, &QDialog::finished, this, [this, field] {
        if (field == Game::Field::AboutGame)
            m_state->setEditingAboutGame(false);
        else
            m_state->setEditingPersonalNotes(false);
    });
    sheet->open();
}

void GameDetailsPanel::presentFixMatchSheet(bool showing)
{
    Game* game = m_state->game();
    // Without a sheet maker in the environment, nothing opens.
    if (!showing || !game || !m_environment.makeFixMatchSheet)
        return;
    QDialog* sheet = m_environment.makeFixMatchSheet(game, this);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Clears the flag on any finish, so a later request can open the sheet again.
    connect(sheet, &QDialog::finished, this, [this] { m_state->setShowingFixMatchSheet(false); });
    sheet->open();
}
