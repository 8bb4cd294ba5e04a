#pragma once

#include <QWidget>

class BadgeLineEdit;
class GameDetailsPanelState;
class ReleaseDateEditing;
class ReleaseDatePopover;
class SymbolButton;

// The release date of the shown game: the label "Release", a calendar button that
// toggles the calendar popover, and a typed field that keeps its text until Return or
// until the focus leaves it, then stores what it reads.
class ReleaseDateEditor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TypedFieldTextWidth = 70;

    ReleaseDateEditor(GameDetailsPanelState& panel, QWidget* parent = nullptr);

    ReleaseDateEditing& editing() const { return *m_editing; }
    SymbolButton* calendarButton() const { return m_calendarButton; }
    BadgeLineEdit* typedField() const { return m_typedField; }
    // The popover while it exists (it is made when first shown).
    ReleaseDatePopover* popover() const { return m_popover; }

private:
    void presentDatePicker(bool showing);

    ReleaseDateEditing* m_editing;
    SymbolButton* m_calendarButton;
    BadgeLineEdit* m_typedField;
    ReleaseDatePopover* m_popover = nullptr;
};
