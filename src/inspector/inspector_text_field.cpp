/*
 * Turns a BoundTextEditor into a row for one text field of the shown game. The public constructor
 * creates a GameTextTyping that reads the state's current game; the private one ties read, write
 * and the end of typing to that object. watch follows the state's game and reloads only when this
 * row's own field changes. Return and Enter are swallowed, and the height is refitted to the
 * document after every layout change and resize.
 */
#include "inspector/inspector_text_field.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/game_text_typing.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>

#include <cmath>

InspectorTextField::InspectorTextField(GameDetailsPanelState& panel, Game::Field field, const QString& placeholder,
                                       int padding, QWidget* parent)
    : InspectorTextField(panel, std::make_shared<GameTextTyping>([&panel] { return panel.game(); }, field), field,
                         placeholder, padding, parent)
{
}

InspectorTextField::InspectorTextField(GameDetailsPanelState& panel, std::shared_ptr<GameTextTyping> typing,
                                       Game::Field field, const QString& placeholder, int padding, QWidget* parent)
    : BoundTextEditor([typing] { return typing->text(); }, [typing](const QString& text) { typing->write(text); },
                      parent, UnfocusedLines, panel.typingClock())
    , m_field(field)
{
    connect(this, &BoundTextEditor::typingEnded, this, [typing] { typing->endTyping(); });
    setPlaceholder(placeholder);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setPadding(padding);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &InspectorTextField::fitHeight);
    connect(&panel, &GameDetailsPanelState::gameChanged, this, &InspectorTextField::watch);
    watch(panel.game());
    fitHeight();
}

void InspectorTextField::watch(Game* game)
{
    // Cutting the old connection first stops the previous game's changes from reloading this row.
    disconnect(m_gameConnection);
    showAnotherText();
    if (game) {
        m_gameConnection = connect(game, &Game::changed, this, [this](Game::Field changed) {
            if (changed == m_field)
                reload();
        });
    }
}

void InspectorTextField::keyPressEvent(QKeyEvent* event)
{
    // The key is accepted and not passed to the base class, so no line is added and the key
    // doesn't travel on to a parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    BoundTextEditor::keyPressEvent(event);
}

void InspectorTextField::resizeEvent(QResizeEvent* event)
{
    // A new width changes how the text wraps, and with it the document's height.
    BoundTextEditor::resizeEvent(event);
    fitHeight();
}

void InspectorTextField::fitHeight()
{
    // An empty document is one line high, so the placeholder has its room.
    const int textHeight = int(std::ceil(document()->size().height()));
    // For example, a document 37.4 high gives 38; with NoFrame the frame width adds nothing.
    setFixedHeight(textHeight + 2 * frameWidth());
}
