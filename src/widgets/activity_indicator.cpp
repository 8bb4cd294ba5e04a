/*
 * Draws a spinner with its label beneath, the two centred as one block, and turns the spinner by
 * stepping a phase on a timer. The timer runs only between showEvent and hideEvent. Each tick
 * advances the phase and asks for a repaint, which draws the spinner at that phase.
 */
#include "widgets/activity_indicator.h"

#include "widgets/sheet_style.h"

#include <QPainter>

ActivityIndicator::ActivityIndicator(const QString& label, QWidget* parent)
    : ActivityIndicator(label, Appearance(), parent)
{
}

ActivityIndicator::ActivityIndicator(const QString& label, Appearance appearance, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_appearance(appearance)
{
    setAccessibleName(label);
    m_timer.setInterval(SheetStyle::SpinnerStepMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Wraps to zero after the last step, so the phase always stays below SpinnerSteps and the
        // turn repeats.
        m_phase = (m_phase + 1) % SheetStyle::SpinnerSteps;
        update();
    });
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = m_appearance.headlineLabel ? SheetStyle::headline(this->font()) : SheetStyle::body(this->font());
    const QFontMetrics metrics(font);
    const qreal radius = m_appearance.spinnerRadius;
    // The spinner's diameter, the gap and one line of text make the block's height; half the
    // height left over goes above it, so spinner and label are centred together.
    const qreal blockHeight = 2 * radius + m_appearance.labelGap + metrics.height();
    const qreal top = (height() - blockHeight) / 2;
    SheetStyle::paintSpinner(painter, QPointF(width() / 2.0, top + radius), radius, m_phase,
                             SheetStyle::secondary(palette()));
    painter.setFont(font);
    painter.setPen(SheetStyle::secondary(palette()));
    painter.drawText(QRectF(0, top + 2 * radius + m_appearance.labelGap, width(), metrics.height()), Qt::AlignCenter,
                     m_label);
}

void ActivityIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void ActivityIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}
