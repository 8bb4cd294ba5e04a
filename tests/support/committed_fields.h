#pragma once

#include "inspector/badge_line_edit.h"
#include "inspector/inspector_fields_section.h"
#include "inspector/release_date_editing.h"
#include "inspector/release_date_editor.h"
#include "inspector/value_badge_field.h"
#include "inspector/value_badge_fields.h"
#include "model/game.h"

#include <optional>

// One of the inspector's fields that keep what is typed until Return or until they are
// left: its four numbers and its release date.
struct CommittedField
{
    const char* name;
    std::optional<ValueBadgeKind> badge; // none for the release date

    BadgeLineEdit* field(const InspectorFieldsSection& fields) const
    {
        if (badge)
            return fields.valueBadge(*badge);
        return fields.releaseDateEditor()->typedField();
    }

    // The game's value as the field shows it.
    QString shown(const Game& game) const
    {
        return badge ? valueBadgeText(game, *badge) : formatDraftDate(game.releaseDate());
    }
};

inline constexpr CommittedField CommittedFields[] = {
    {"price", ValueBadgeKind::PurchasePrice}, {"critic score", ValueBadgeKind::Metascore},
    {"own rating", ValueBadgeKind::MyRating}, {"time to beat", ValueBadgeKind::TimeToBeat},
    {"release date", std::nullopt},
};
