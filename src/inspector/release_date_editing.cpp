/*
 * Reads and writes the typed form of a game's release date, and keeps an inspector panel's draft
 * text in step with the stored date. Each DatePattern compiles a fixed pattern once into an
 * anchored expression, and parseTypedDate tries the patterns in order. formatDraftDate writes a
 * form that they read back. ReleaseDateEditing follows the game the panel shows, resyncs the draft
 * when that date changes, and names each undo step on the panel before changing the game.
 */
#include "inspector/release_date_editing.h"

#include "inspector/game_details_panel_state.h"
#include "model/game.h"
#include "store/model_context.h"

#include <QRegularExpression>

#include <array>

namespace {

// One typed-date pattern, read as a whole. Month and day take one or two digits, as
// "MM" and "dd" do for a standard formatter too; "yyyy" takes four or more digits (a
// minus for years before the common era), "yy" two, and two digits in either are a
// windowed year. Any other character stands for itself.
class DatePattern
{
public:
    // The pattern is read in runs of one repeated character, so each y, M or d run becomes one
    // capture group, and its field is recorded in capture order. For example, "yyyy-MM-dd" gives
    // groups read as Year, Month and Day.
    explicit DatePattern(QStringView pattern)
    {
        QString expression = QStringLiteral("^");
        for (qsizetype i = 0; i < pattern.size();) {
            const QChar letter = pattern.at(i);
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern.at(i + run) == letter)
                ++run;
            if (letter == u'y') {
                // Two digits pass even for "yyyy", so the pattern "yyyy" alone reads "12" as a
                // windowed year: with current year 2025, that is 1 January 2012.
                expression += run >= 4 ? QStringLiteral("(-?[0-9]{4,9}|[0-9]{2})") : QStringLiteral("([0-9]{2})");
                m_fields[m_fieldCount++] = Year;
            } else if (letter == u'M' || letter == u'd') {
                expression += QStringLiteral("([0-9]{1,2})");
                m_fields[m_fieldCount++] = letter == u'M' ? Month : Day;
            } else {
                expression += QRegularExpression::escape(pattern.mid(i, run).toString());
            }
            i += run;
        }
        m_expression.setPattern(expression + u'$');
    }

    // Month and day start at 1, so a year-only match gives 1 January. A match that names no real
    // day, such as 2/30/2024, gives none here, and the caller tries the next pattern.
    std::optional<QDate> read(const QString& text, int currentYear) const
    {
        const QRegularExpressionMatch match = m_expression.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        int year = 0;
        int month = 1;
        int day = 1;
        for (int field = 0; field < m_fieldCount; ++field) {
            const QString digits = match.captured(field + 1);
            const int value = digits.toInt();
            switch (m_fields[field]) {
            // The digit count decides, not the pattern: "0012" stays year 12, while "12" from
            // either year form is windowed.
            case Year: year = digits.size() == 2 ? windowedYear(value, currentYear) : value; break;
            case Month: month = value; break;
            case Day: day = value; break;
            }
        }
        const QDate date(year, month, day);
        return date.isValid() ? std::optional(date) : std::nullopt;
    }

private:
    enum Field { Year, Month, Day };

    // The year ending in those two digits among the hundred that start 80 years back.
    static int windowedYear(int twoDigits, int currentYear)
    {
        // With current year 2025 the window runs from 1945 to 2044, so 45 gives 1945 and 44 gives
        // 2044. Adding 100 before the second remainder turns C++'s negative remainder (-1 for 44)
        // into 99.
        const int first = currentYear - 80;
        return first + ((twoDigits - first) % 100 + 100) % 100;
    }

    QRegularExpression m_expression;
    std::array<Field, 3> m_fields{};
    int m_fieldCount = 0;
};

const std::array<DatePattern, 5>& typedDatePatterns()
{
    static const std::array<DatePattern, 5> patterns{
        DatePattern(u"MM/dd/yyyy"), DatePattern(u"M/d/yyyy"), DatePattern(u"yyyy-MM-dd"),
        DatePattern(u"MM/dd/yy"),   DatePattern(u"yyyy"),
    };
    return patterns;
}

} // namespace

std::optional<QDateTime> parseTypedDate(const QString& text, int currentYear)
{
    // A blank text reads as no date; committing treats that alone as removing the date.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const DatePattern& pattern : typedDatePatterns()) {
        if (const std::optional<QDate> day = pattern.read(trimmed, currentYear)) {
            // The first moment of the day, also where a clock change skips midnight.
            const QDateTime midnight = day->startOfDay(Qt::LocalTime);
            return midnight.isValid() ? std::optional(midnight) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Local time is used, matching the local midnight that parsing produces. The year is padded to
// four digits with any minus in front, so year -44 in March becomes "3/5/-0044", which "M/d/yyyy"
// reads back.
QString formatDraftDate(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return QString();
    const QDate day = date->toLocalTime().date();
    const QString year = QStringLiteral("%1").arg(qAbs(day.year()), 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1/%2/%3%4")
        .arg(day.month())
        .arg(day.day())
        .arg(day.year() < 0 ? QStringLiteral("-") : QString(), year);
}

ReleaseDateEditing::ReleaseDateEditing(GameDetailsPanelState& panel, QObject* parent)
    : QObject(parent)
    , m_panel(panel)
{
    connect(&panel, &GameDetailsPanelState::gameChanged, this, &ReleaseDateEditing::watch);
    watch(panel.game());
}

void ReleaseDateEditing::watch(Game* game)
{
    // The previous game's connection is dropped first, so a game that is no longer shown stops
    // rewriting the draft.
    disconnect(m_gameConnection);
    m_game = game;
    if (game) {
        // Only release-date changes touch the draft, so edits to other fields leave typed text
        // alone.
        m_gameConnection = connect(game, &Game::changed, this, [this](Game::Field field) {
            if (field == Game::Field::ReleaseDate) {
                syncDraftDateString();
                Q_EMIT releaseDateChanged();
            }
        });
    }
    // This also runs for no game, which empties the draft and refreshes the views.
    syncDraftDateString();
    Q_EMIT releaseDateChanged();
}

bool ReleaseDateEditing::hasReleaseDate() const
{
    return m_game && m_game->releaseDate();
}

void ReleaseDateEditing::setDraftDateString(const QString& text)
{
    // Equal text emits nothing, which ends the echo between the editor's field and the draft.
    if (text == m_draftDateString)
        return;
    m_draftDateString = text;
    Q_EMIT draftDateStringChanged(text);
}

void ReleaseDateEditing::setShowingDatePicker(bool showing)
{
    if (showing == m_isShowingDatePicker)
        return;
    m_isShowingDatePicker = showing;
    Q_EMIT isShowingDatePickerChanged(showing);
}

void ReleaseDateEditing::toggleDatePicker()
{
    setShowingDatePicker(!m_isShowingDatePicker);
}

QDateTime ReleaseDateEditing::pickerDate(const QDateTime& now) const
{
    if (m_game && m_game->releaseDate())
        return *m_game->releaseDate();
    return now;
}

void ReleaseDateEditing::setReleaseDateFromPicker(const QDateTime& date)
{
    if (!m_game)
        return;
    // The undo name is given before the change it names.
    m_panel.nameUndoAction(QStringLiteral("Edit Release Date"));
    m_game->setReleaseDate(date);
    syncDraftDateString();
}

void ReleaseDateEditing::clearReleaseDate()
{
    if (m_game) {
        m_panel.nameUndoAction(QStringLiteral("Clear Release Date"));
        m_game->setReleaseDate(std::nullopt);
    }
    syncDraftDateString();
    setShowingDatePicker(false);
}

std::optional<QString> ReleaseDateEditing::typedDateStep() const
{
    if (!m_game)
        return std::nullopt;
    const std::optional<QDateTime> typed = parseTypedDate(m_draftDateString);
    // A typo is no wish to remove the date: only an emptied field does that. QDateTime
    // compares instants, whatever the zones.
    const bool readable = typed || m_draftDateString.trimmed().isEmpty();
    // For example, with 1 March 2024 stored, "3/1/24" makes no step and "3/32/2024" (unreadable)
    // makes none. An emptied field makes one, unless no date is stored, since none equals none.
    if (!readable || typed == m_game->releaseDate())
        return std::nullopt;
    return QStringLiteral("Edit Release Date");
}

bool ReleaseDateEditing::commitTypedDate()
{
    bool stored = false;
    if (const std::optional<QString> step = typedDateStep()) {
        // The draft is parsed again inside the step, with its undo name set first; the result of
        // changeAsOwnStep is returned.
        stored = changeAsOwnStep(*m_game, [&] {
            m_panel.nameUndoAction(*step);
            m_game->setReleaseDate(parseTypedDate(m_draftDateString));
        });
    }
    // This runs whether or not a step was made, so an unreadable draft falls back to the stored
    // date's text.
    syncDraftDateString();
    return stored;
}

void ReleaseDateEditing::syncDraftDateString()
{
    setDraftDateString(formatDraftDate(m_game ? m_game->releaseDate() : std::nullopt));
}
