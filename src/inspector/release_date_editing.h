#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Game;
class GameDetailsPanelState;

// Reads a typed release date: the trimmed text against "MM/dd/yyyy", "M/d/yyyy",
// "yyyy-MM-dd", "MM/dd/yy" and "yyyy" in this order, the first whole match winning, as
// local midnight of that day (1 January for a year alone). A two-digit year, in any of
// them, falls in the hundred years that start 80 years before `currentYear`. None for
// text that no pattern reads or that names no day of the calendar.
std::optional<QDateTime> parseTypedDate(const QString& text, int currentYear = QDate::currentDate().year());

// The local day of a date as "M/d/yyyy" in ASCII digits, which parseTypedDate reads back
// to that day in every locale; the empty text for none.
QString formatDraftDate(const std::optional<QDateTime>& date);

// The release-date editor of one inspector panel without its widgets: the text of the
// typed field, the calendar popover's flag, and the three ways a date is stored. The
// draft follows the stored date whenever the panel shows another game or the date
// changes; between a keystroke and the next commit it holds what was typed. Main thread.
class ReleaseDateEditing : public QObject
{
    Q_OBJECT

public:
    ReleaseDateEditing(GameDetailsPanelState& panel, QObject* parent);

    bool hasReleaseDate() const;

    QString draftDateString() const { return m_draftDateString; }
    // What the user typed; the game is not changed until the draft is committed.
    void setDraftDateString(const QString& text);

    bool isShowingDatePicker() const { return m_isShowingDatePicker; }
    void setShowingDatePicker(bool showing);
    void toggleDatePicker();

    // The day the calendar shows: the release date, else `now`.
    QDateTime pickerDate(const QDateTime& now = QDateTime::currentDateTime()) const;
    // Stores a date picked in the calendar as it comes, named "Edit Release Date".
    void setReleaseDateFromPicker(const QDateTime& date);
    // Removes the release date, named "Clear Release Date", and closes the popover.
    void clearReleaseDate();
    // Stores what the draft reads as, a step of its own named "Edit Release Date" only when
    // that is another instant: no date for a blank draft, and the date as it was for text
    // that reads as no date. The draft then shows the stored date in every case. Returns
    // whether the step was made.
    bool commitTypedDate();
    // The step that committing the draft would make, by its name; nothing where it would
    // make none.
    std::optional<QString> typedDateStep() const;
    // The draft becomes the stored date in its display form.
    void syncDraftDateString();

Q_SIGNALS:
    // The shown game's release date changed, or another game is shown.
    void releaseDateChanged();
    void draftDateStringChanged(const QString& text);
    void isShowingDatePickerChanged(bool showing);

private:
    void watch(Game* game);

    GameDetailsPanelState& m_panel;
    QPointer<Game> m_game;
    QMetaObject::Connection m_gameConnection;
    QString m_draftDateString;
    bool m_isShowingDatePicker = false;
};
