/*
 * Binds one value badge to whichever game the panel shows. watch rewires to each new game and
 * shows its stored value. The line edit calls store on commit and asks step for the undo name a
 * typed text would take. A separate UndoNameOnChange names the steps for changes made anywhere.
 */
#include "inspector/value_badge_field.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/inspector_field_style.h"
#include "inspector/undo_naming.h"
#include "model/game.h"
#include "store/model_context.h"

ValueBadgeField::ValueBadgeField(GameDetailsPanelState& panel, ValueBadgeKind kind, const QString& stepName,
                                 QWidget* parent)
    : BadgeLineEdit(
          TextWidth, [this](const QPalette& palette) { return InspectorFieldStyle::badgeColour(fill(), palette); },
          [this](const QString& typed) { return store(typed); }, [this](const QString& typed) { return step(typed); },
          parent)
    , m_panel(panel)
    , m_kind(kind)
    , m_stepName(stepName)
{
    // An empty step name creates no watcher; the watcher is parented to the field, so it lives and
    // dies with the field.
    if (!stepName.isEmpty())
        new UndoNameOnChange(panel, valueBadgeGameField(kind), stepName, this);
    connect(&panel, &GameDetailsPanelState::gameChanged, this, &ValueBadgeField::watch);
    watch(panel.game());
}

ValueBadgeFill ValueBadgeField::fill() const
{
    // With no game, the badge is drawn in the same half grey as an empty value.
    return m_game ? valueBadgeFill(*m_game, m_kind) : ValueBadgeFill{ValueBadgeFill::Colour::Gray, 0.5};
}

void ValueBadgeField::watch(Game* game)
{
    disconnect(m_gameConnection);
    m_game = game;
    if (game) {
        // The price's placeholder follows the release date and platforms too.
        m_gameConnection = connect(game, &Game::changed, this, [this](Game::Field field) {
            // A change to this badge's own field replaces the text and discards anything typed. A
            // change to any other field only refreshes the placeholder, so typing in progress
            // survives.
            if (field == valueBadgeGameField(m_kind))
                showStoredValue();
            else if (m_game)
                setPlaceholderText(valueBadgePlaceholder(*m_game, m_kind));
            update();
        });
    }
    showStoredValue();
}

void ValueBadgeField::showStoredValue()
{
    setText(m_game ? valueBadgeText(*m_game, m_kind) : QString());
    setPlaceholderText(m_game ? valueBadgePlaceholder(*m_game, m_kind) : QString());
    update();
}

bool ValueBadgeField::store(const QString& typed)
{
    // With no game the commit is skipped and false comes back.
    const bool stored = m_game && changeAsOwnStep(*m_game, [&] { commitValueBadge(*m_game, m_kind, typed); });
    // Also when nothing was stored: unreadable text gives way to the stored value.
    showStoredValue();
    return stored;
}

std::optional<QString> ValueBadgeField::step(const QString& typed) const
{
    // A name is offered only when the text would change the stored value; a typo that reads as no
    // value offers none.
    if (m_game && valueBadgeTypingChanges(*m_game, m_kind, typed))
        return m_stepName;
    return std::nullopt;
}
