#pragma once

#include "inspector/badge_line_edit.h"
#include "inspector/game_details_panel.h"
#include "inspector/inspector_cover_header.h"
#include "inspector/inspector_fields_section.h"
#include "inspector/inspector_notes_block.h"
#include "inspector/inspector_text_field.h"
#include "inspector/release_date_editing.h"
#include "inspector/release_date_editor.h"
#include "inspector/value_badge_field.h"
#include "inspector/value_badge_fields.h"
#include "model/game.h"
#include "widgets/bound_text_editor.h"

#include <optional>

// One of the inspector's fields that keep what is typed until it is committed: its four
// numbers and its release date, until Return or until they are left; its text editors
// (the title, a row, the about text and the notes), until the typing pauses or they are
// left.
struct CommittedField
{
    const char* name;
    std::optional<ValueBadgeKind> badge; // a number
    std::optional<Game::Field> text;     // a text editor; neither, the release date

    QWidget* field(const GameDetailsPanel& panel) const
    {
        const auto* fields = panel.findChild<InspectorFieldsSection*>();
        if (badge)
            return fields->valueBadge(*badge);
        if (!text)
            return fields->releaseDateEditor()->typedField();
        switch (*text) {
        case Game::Field::Title: return panel.findChild<InspectorCoverHeader*>()->titleField();
        case Game::Field::AboutGame: return panel.notesBlock()->aboutEditor();
        case Game::Field::PersonalNotes: return panel.notesBlock()->notesEditor();
        default: return fields->textField(*text);
        }
    }

    // What the field holds now.
    QString typed(const GameDetailsPanel& panel) const
    {
        QWidget* widget = field(panel);
        if (auto* editor = qobject_cast<BoundTextEditor*>(widget))
            return editor->text();
        return static_cast<BadgeLineEdit*>(widget)->text();
    }

    // The game's value as the field shows it.
    QString shown(const Game& game) const
    {
        if (text)
            return game.value(*text).toString();
        return badge ? valueBadgeText(game, *badge) : formatDraftDate(game.releaseDate());
    }
};

// The numbers and the release date first, then the text editors.
inline constexpr CommittedField CommittedFields[] = {
    {"price", ValueBadgeKind::PurchasePrice, std::nullopt},
    {"critic score", ValueBadgeKind::Metascore, std::nullopt},
    {"own rating", ValueBadgeKind::MyRating, std::nullopt},
    {"time to beat", ValueBadgeKind::TimeToBeat, std::nullopt},
    {"release date", std::nullopt, std::nullopt},
    {"title", std::nullopt, Game::Field::Title},
    {"developer", std::nullopt, Game::Field::Developer},
    {"about text", std::nullopt, Game::Field::AboutGame},
    {"notes", std::nullopt, Game::Field::PersonalNotes},
};
