#include "inspector/release_date_popover.h"

#include "inspector/inspector_field_style.h"
#include "inspector/release_date_editing.h"
#include "widgets/sheet_style.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int Padding = 12;
constexpr int PopoverSpacing = 12;
constexpr int ArrowGap = 4;

} // namespace

ReleaseDatePopover::ReleaseDatePopover(ReleaseDateEditing& editing, QWidget* anchor)
    : QFrame(anchor, Qt::Popup)
    , m_editing(editing)
    , m_anchor(anchor)
    , m_calendar(new QCalendarWidget(this))
    , m_clear(new QPushButton(QStringLiteral("Clear Date"), this))
{
    setFrameShape(QFrame::StyledPanel);
    // Wider when the calendar needs it: a larger system font widens its days.
    setMinimumWidth(Width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Padding, Padding, Padding, Padding);
    layout->setSpacing(PopoverSpacing);

    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // Weekends in the ordinary colour, as a date picker shows them.
    QTextCharFormat weekend = m_calendar->weekdayTextFormat(Qt::Monday);
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        m_calendar->setWeekdayTextFormat(day, weekend);
    layout->addWidget(m_calendar);
    // A mouse pick arrives as a click (also on the day already selected), a keyboard one
    // as a new selection.
    connect(m_calendar, &QCalendarWidget::clicked, this, &ReleaseDatePopover::pick);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { pick(m_calendar->selectedDate()); });

    m_clear->setFlat(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setFont(InspectorFieldStyle::caption(font()));
    QPalette red = m_clear->palette();
    red.setColor(QPalette::ButtonText, SheetStyle::red(palette()));
    m_clear->setPalette(red);
    layout->addWidget(m_clear, 0, Qt::AlignHCenter);
    connect(m_clear, &QAbstractButton::clicked, &editing, &ReleaseDateEditing::clearReleaseDate);

    connect(&editing, &ReleaseDateEditing::releaseDateChanged, this, &ReleaseDatePopover::showStoredDate);
    showStoredDate();
}

void ReleaseDatePopover::present()
{
    showStoredDate();
    adjustSize();
    if (m_anchor) {
        const QRect anchor(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
        QPoint origin(anchor.center().x() - width() / 2, anchor.bottom() + ArrowGap);
        if (const QScreen* screen = m_anchor->screen()) {
            const QRect available = screen->availableGeometry();
            if (origin.y() + height() > available.bottom())
                origin.setY(anchor.top() - ArrowGap - height());
            origin.setX(std::clamp(origin.x(), available.left(), std::max(available.left(), available.right() - width())));
        }
        move(origin);
    }
    show();
}

void ReleaseDatePopover::showStoredDate()
{
    const QScopedValueRollback showing(m_isShowingStoredDate, true);
    m_calendar->setSelectedDate(m_editing.pickerDate().toLocalTime().date());
    m_clear->setVisible(m_editing.hasReleaseDate());
    adjustSize();
}

void ReleaseDatePopover::pick(const QDate& day)
{
    if (m_isShowingStoredDate || !day.isValid())
        return;
    // The day comes at the time of day the calendar showed, as a calendar delivers it.
    const QDateTime shown = m_editing.pickerDate().toLocalTime();
    if (m_editing.hasReleaseDate() && shown.date() == day)
        return;
    m_editing.setReleaseDateFromPicker(QDateTime(day, shown.time()));
}

void ReleaseDatePopover::mousePressEvent(QMouseEvent* event)
{
    // The click that closes the popover is not passed on to the anchor, which would
    // open it again.
    if (!rect().contains(event->position().toPoint()) && m_anchor
        && m_anchor->rect().contains(m_anchor->mapFromGlobal(event->globalPosition().toPoint())))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

void ReleaseDatePopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    m_editing.setShowingDatePicker(false);
}
