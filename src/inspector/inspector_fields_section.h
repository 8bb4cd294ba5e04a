#pragma once

#include "inspector/value_badge_fields.h"
#include "model/game.h"

#include <QMap>
#include <QWidget>

class GameDetailsPanel;
class GameDetailsPanelState;
class InspectorTextField;
class ReleaseDateEditor;
class ValueBadgeField;

// The editable facts of the shown game below the cover header, as wide as the panel's
// rows: platforms and genres; the release date beside the purchase price; the critic
// score beside the own rating; the time to beat; then the credits (developer and
// publisher, age rating and game modes, franchise). Every row but the own rating names
// the undo step of a change to its value, whoever made it.
class InspectorFieldsSection : public QWidget
{
    Q_OBJECT

public:
    explicit InspectorFieldsSection(GameDetailsPanel& panel);

    // The text row of platforms, genres or one of the five credits.
    InspectorTextField* textField(Game::Field field) const { return m_textFields.value(field); }
    ValueBadgeField* valueBadge(ValueBadgeKind kind) const { return m_valueBadges.value(kind); }
    ReleaseDateEditor* releaseDateEditor() const { return m_releaseDate; }

private:
    QWidget* listRow(const QString& label, Game::Field field, const QString& placeholder, const QString& undoName);
    QWidget* releaseDateAndPriceRow();
    QWidget* ratingsRow();
    QWidget* timeToBeatRow();
    QWidget* creditField(const QString& label, Game::Field field, const QString& undoName);
    QWidget* pairedRow(QWidget* left, QWidget* right, Qt::Alignment alignment, bool divided);
    QWidget* secondaryLabel(const QString& text, qreal minimumScale = 1);
    QWidget* symbol(const QString& name, const QString& toolTip = {});
    QWidget* framedTextField(Game::Field field, const QString& placeholder, const QString& undoName);
    ValueBadgeField* makeValueBadge(ValueBadgeKind kind, const QString& undoName);

    GameDetailsPanelState& m_panel;
    QMap<Game::Field, InspectorTextField*> m_textFields;
    QMap<ValueBadgeKind, ValueBadgeField*> m_valueBadges;
    ReleaseDateEditor* m_releaseDate = nullptr;
};
