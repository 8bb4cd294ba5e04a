/*
 * Builds the lower block of the inspector in one column: a divider, the about and notes sections,
 * and the delete button; each section has a heading, an expand button and a framed editor.
 * makeEditor binds each editor to one text field of whatever game the state shows at the moment of
 * each read or write. watch keeps both editors on the shown game: a new game makes each show
 * another text, and the game's changed signal reloads only the editor whose field changed. The
 * about frame grows with its text between two limits, while the notes frame keeps a fixed height.
 */
#include "inspector/inspector_notes_block.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/game_text_typing.h"
#include "inspector/inspector_field_style.h"
#include "inspector/inspector_section_heading.h"
#include "inspector/undo_naming.h"
#include "widgets/bound_text_editor.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_button.h"
#include "widgets/symbol_image.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Padding inside both editors; it is also added twice to the delete button's height.
constexpr int EditorPadding = 6;
constexpr qreal EditorCornerRadius = 6;
constexpr qreal ExpandSymbolSize = 10;

} // namespace

InspectorNotesBlock::InspectorNotesBlock(GameDetailsPanelState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_aboutEditor(makeEditor(Game::Field::AboutGame))
    , m_notesEditor(makeEditor(Game::Field::PersonalNotes))
    , m_aboutExpand(new SymbolButton(QStringLiteral("arrow.up.left.and.arrow.down.right"), ExpandSymbolSize,
                                     InspectorFieldStyle::secondary, this))
    , m_notesExpand(new SymbolButton(QStringLiteral("arrow.up.left.and.arrow.down.right"), ExpandSymbolSize,
                                     InspectorFieldStyle::secondary, this))
    , m_delete(new QPushButton(QStringLiteral("Delete Game"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(16);
    layout->addWidget(SheetStyle::divider(this));

    // The about text: caption size, slightly softened, on a half-strength ground.
    m_aboutEditor->setFont(SheetStyle::caption(m_aboutEditor->font()));
    QPalette aboutPalette = m_aboutEditor->palette();
    aboutPalette.setColor(QPalette::Text, SheetStyle::withOpacity(SheetStyle::primary(palette()), 0.85));
    m_aboutEditor->setPalette(aboutPalette);
    // The about frame's ground is the control background at half opacity, and it has no outline
    // (the empty fourth argument).
    m_aboutFrame = new BoundTextEditorFrame(
        m_aboutEditor, EditorCornerRadius,
        [](const QPalette& palette) {
            return SheetStyle::withOpacity(InspectorFieldStyle::controlBackground(palette), 0.5);
        },
        {}, this);
    // Refits the frame whenever the document's laid-out size changes, for example when text wraps,
    // is typed or is replaced.
    connect(m_aboutEditor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &InspectorNotesBlock::fitAboutEditor);
    m_aboutExpand->setToolTip(QStringLiteral("Expand About This Game editor"));
    // The button only sets a flag on the state; presenting the large editor is left to whoever
    // watches that flag.
    connect(m_aboutExpand, &QAbstractButton::clicked, this, [this] { m_state.setEditingAboutGame(true); });
    layout->addWidget(makeSection(QStringLiteral("info.circle"), QStringLiteral("About This Game"), m_aboutExpand, m_aboutFrame));
    // Parented to the editor, so the undo naming lasts exactly as long as the about editor does.
    new UndoNameOnChange(state, Game::Field::AboutGame, QStringLiteral("Edit Description"), m_aboutEditor);

    // The notes: body size, a fixed height, outlined.
    m_notesEditor->setFont(SheetStyle::body(m_notesEditor->font()));
    auto* notesFrame = new BoundTextEditorFrame(
        m_notesEditor, EditorCornerRadius, InspectorFieldStyle::controlBackground,
        [](const QPalette&) { return SheetStyle::grey(0.2); }, this);
    // The height stays at NotesHeight (90) whatever the text, so longer notes scroll inside the
    // frame.
    notesFrame->setFixedHeight(NotesHeight);
    m_notesExpand->setToolTip(QStringLiteral("Expand Personal Notes editor"));
    connect(m_notesExpand, &QAbstractButton::clicked, this, [this] { m_state.setEditingPersonalNotes(true); });
    layout->addWidget(makeSection(QStringLiteral("square.and.pencil"), QStringLiteral("Personal Notes"), m_notesExpand, notesFrame));

    // Destructive: tinted red, the label centred with its symbol.
    QPalette deletePalette = m_delete->palette();
    deletePalette.setColor(QPalette::Button, SheetStyle::withOpacity(SheetStyle::red(palette()), 0.8));
    deletePalette.setColor(QPalette::ButtonText, Qt::white);
    m_delete->setPalette(deletePalette);
    m_delete->setIcon(QIcon(symbolImage(QStringLiteral("trash"), Qt::white, 14, devicePixelRatioF())));
    // With EditorPadding 6, the button is 12 taller than its size hint.
    m_delete->setMinimumHeight(m_delete->sizeHint().height() + 2 * EditorPadding);
    connect(m_delete, &QAbstractButton::clicked, &state, &GameDetailsPanelState::deleteGame);
    layout->addWidget(m_delete);

    // Follows every later game switch; the direct call right after sets up the game shown now.
    connect(&state, &GameDetailsPanelState::gameChanged, this, &InspectorNotesBlock::watch);
    watch(state.game());
}

BoundTextEditor* InspectorNotesBlock::makeEditor(Game::Field field)
{
    // One GameTextTyping is shared by the read lambda, the write lambda and the typingEnded
    // connection. It asks the state for the game on each use, so the editor follows game switches
    // without being rebuilt.
    auto typing = std::make_shared<GameTextTyping>([this] { return m_state.game(); }, field);
    auto* editor = new BoundTextEditor([typing] { return typing->text(); },
                                       [typing](const QString& text) { typing->write(text); }, this, 0,
                                       m_state.typingClock());
    // The editor is the connection's context, so the connection and its copy of the typing pointer
    // go away with the editor.
    connect(editor, &BoundTextEditor::typingEnded, editor, [typing] { typing->endTyping(); });
    editor->setPadding(EditorPadding);
    return editor;
}

QWidget* InspectorNotesBlock::makeSection(const QString& symbol, const QString& heading, SymbolButton* expand,
                                          QWidget* editor)
{
    auto* section = new QWidget(this);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* row = new QHBoxLayout;
    row->addWidget(makeInspectorSectionHeading(symbol, heading, section));
    row->addStretch();
    row->addWidget(expand);
    layout->addLayout(row);
    layout->addWidget(editor);
    return section;
}

// Only the block's own width is fixed; its sections and the delete button take that width through
// the vertical layout.
void InspectorNotesBlock::setRowWidth(int width)
{
    setFixedWidth(width);
}

// The old game's connection is cut first, so its changes no longer reload these editors. Both
// editors are told to show another text even when the new game is null.
void InspectorNotesBlock::watch(Game* game)
{
    disconnect(m_gameConnection);
    m_aboutEditor->showAnotherText();
    m_notesEditor->showAnotherText();
    if (!game)
        return;
    m_gameConnection = connect(game, &Game::changed, this, [this](Game::Field field) {
        if (field == Game::Field::AboutGame)
            m_aboutEditor->reload();
        else if (field == Game::Field::PersonalNotes)
            m_notesEditor->reload();
    });
}

// For example, a document 45.2 high rounds up to 46 and is raised to 60, while one 200 high is
// capped at 120.
void InspectorNotesBlock::fitAboutEditor()
{
    // As tall as its text, between the two limits; beyond them the editor scrolls.
    const int textHeight = int(std::ceil(m_aboutEditor->document()->size().height()));
    m_aboutFrame->setFixedHeight(std::clamp(textHeight, AboutMinimumHeight, AboutMaximumHeight));
}
