#pragma once

#include "inspector/inspector_environment.h"

#include <QList>
#include <QWidget>

class GameDetailsPanelState;
class QAbstractButton;
class QButtonGroup;
class QMenu;
class QVariantAnimation;
class SymbolButton;

// The inspector's header: the back button (only for a game opened from the insights
// sheet), the width presets, then the add menu, fix match, refresh and close. It acts on
// the panel's state; the panel presents what the state asks for.
class InspectorHeaderRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 40;
    static constexpr int PresetPickerWidth = 160;
    static constexpr int SpinMs = 1000;

    InspectorHeaderRow(GameDetailsPanelState& state, const InspectorEnvironment& environment, QWidget* parent);

    SymbolButton* backButton() const { return m_back; }
    // One checkable button per preset, in preset order; none is checked for a width
    // that is no preset.
    const QList<QAbstractButton*>& presetButtons() const { return m_presets; }
    QMenu* addMenu() const { return m_addMenu; }
    SymbolButton* addButton() const { return m_add; }
    SymbolButton* fixMatchButton() const { return m_fixMatch; }
    SymbolButton* refreshButton() const { return m_refresh; }
    SymbolButton* closeButton() const { return m_close; }

private:
    QWidget* makePresetPicker();
    void showPresetOf(double width);
    void followRefreshing(bool refreshing);

    GameDetailsPanelState& m_state;
    SymbolButton* m_back;
    QButtonGroup* m_presetGroup;
    QList<QAbstractButton*> m_presets;
    SymbolButton* m_add;
    QMenu* m_addMenu;
    SymbolButton* m_fixMatch;
    SymbolButton* m_refresh;
    SymbolButton* m_close;
    QVariantAnimation* m_spin;
    QVariantAnimation* m_settle;
};
