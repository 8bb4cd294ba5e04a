#pragma once

#include "inspector/badge_line_edit.h"
#include "inspector/value_badge_fields.h"

#include <QPointer>

class Game;
class GameDetailsPanelState;

// One numeric field of the inspector as a value badge 45 wide: it shows the shown game's
// value in the locale's form, keeps what is typed until it is committed, then stores it
// as a step of its own and shows the stored value again. Every change of its value, typed
// here or made elsewhere, names the step `stepName` (none where it is empty). Its fill and
// placeholder follow the game as it changes; its text follows changes of its own value
// made elsewhere.
class ValueBadgeField : public BadgeLineEdit
{
    Q_OBJECT

public:
    static constexpr int TextWidth = 45;

    ValueBadgeField(GameDetailsPanelState& panel, ValueBadgeKind kind, const QString& stepName,
                    QWidget* parent = nullptr);

    ValueBadgeKind kind() const { return m_kind; }
    // The fill as it is drawn now.
    ValueBadgeFill fill() const;

private:
    void watch(Game* game);
    void showStoredValue();
    bool store(const QString& typed);
    std::optional<QString> step(const QString& typed) const;

    GameDetailsPanelState& m_panel;
    ValueBadgeKind m_kind;
    QString m_stepName;
    QPointer<Game> m_game;
    QMetaObject::Connection m_gameConnection;
};
