#pragma once

#include <QFrame>
#include <QPointer>

class BoardColumn;
class ContentViewState;
class QColorDialog;
class QToolButton;

// The board's one colour popover, shown at the gear of the column that the window's
// `columnForColorPicker` names: "Column Color" and a swatch that opens a colour dialog
// (with opacity). Each colour picked there is one "Change Column Color" step; only red,
// green and blue are kept. A click outside closes the popover and clears the field.
class ColumnColorPopover : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 120;

    explicit ColumnColorPopover(ContentViewState& state, QWidget* parent = nullptr);

    // Shows the popover for a column, under its anchor.
    void showFor(BoardColumn& column, QWidget* anchor);
    BoardColumn* column() const;
    QToolButton* swatch() const { return m_swatch; }
    // The dialog the swatch opened, while it is open.
    QColorDialog* colorDialog() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void openColorDialog();
    void updateSwatch();

    ContentViewState& m_state;
    QPointer<BoardColumn> m_column;
    QToolButton* m_swatch;
    QPointer<QColorDialog> m_dialog;
};
