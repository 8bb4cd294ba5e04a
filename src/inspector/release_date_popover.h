#pragma once

#include <QFrame>
#include <QPointer>

class QCalendarWidget;
class QPushButton;
class ReleaseDateEditing;

// The calendar popover of the release-date editor, 250 wide (wider when a larger system
// font needs it): a month calendar whose pick is stored at once (the popover stays open),
// and "Clear Date" while a date is set. Clicking outside closes it, which clears the
// editor's popover flag; a click on its anchor only closes it, so the anchor toggles.
class ReleaseDatePopover : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 250;

    ReleaseDatePopover(ReleaseDateEditing& editing, QWidget* anchor);

    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* clearButton() const { return m_clear; }

    // Shows the popover below its anchor, on the calendar's day.
    void present();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showStoredDate();
    void pick(const QDate& day);

    ReleaseDateEditing& m_editing;
    QPointer<QWidget> m_anchor;
    QCalendarWidget* m_calendar;
    QPushButton* m_clear;
    bool m_isShowingStoredDate = false;
};
