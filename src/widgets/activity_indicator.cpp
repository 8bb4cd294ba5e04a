#include "widgets/activity_indicator.h"

#include "widgets/sheet_style.h"

#include <QPainter>

namespace {

constexpr qreal SpinnerRadius = 11;
constexpr int LabelGap = 8;

} // namespace

ActivityIndicator::ActivityIndicator(const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    setAccessibleName(label);
    m_timer.setInterval(SheetStyle::SpinnerStepMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % SheetStyle::SpinnerSteps;
        update();
    });
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = SheetStyle::body(this->font());
    const QFontMetrics metrics(font);
    const qreal blockHeight = 2 * SpinnerRadius + LabelGap + metrics.height();
    const qreal top = (height() - blockHeight) / 2;
    SheetStyle::paintSpinner(painter, QPointF(width() / 2.0, top + SpinnerRadius), SpinnerRadius, m_phase,
                             SheetStyle::secondary(palette()));
    painter.setFont(font);
    painter.setPen(SheetStyle::secondary(palette()));
    painter.drawText(QRectF(0, top + 2 * SpinnerRadius + LabelGap, width(), metrics.height()), Qt::AlignCenter, m_label);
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
