#include "insightsview/insights_card.h"

#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int CardPadding = 16;
constexpr qreal CardRadius = 12;

} // namespace

InsightsCard::InsightsCard(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(CardPadding, CardPadding, CardPadding, CardPadding);
    m_layout->setSpacing(16);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    m_title = new QLabel(title, this);
    m_title->setFont(SheetStyle::headline(m_title->font()));
    titles->addWidget(m_title);
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, this);
        sub->setFont(SheetStyle::caption(sub->font()));
        QPalette palette = sub->palette();
        palette.setColor(QPalette::WindowText, PaletteStyle::secondary(this->palette()));
        sub->setPalette(palette);
        titles->addWidget(sub);
    }
    m_layout->addLayout(titles);
}

QString InsightsCard::title() const
{
    return m_title->text();
}

void InsightsCard::setBody(QWidget* body)
{
    delete m_body;
    m_body = body;
    body->setParent(this);
    m_layout->addWidget(body);
}

QLabel* InsightsCard::setNotice(const QString& text, int minimumHeight)
{
    auto* notice = new QLabel(text, this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setFont(SheetStyle::callout(notice->font()));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setMinimumHeight(minimumHeight);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, PaletteStyle::secondary(this->palette()));
    notice->setPalette(palette);
    setBody(notice);
    return notice;
}

void InsightsCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), CardRadius, CardRadius);
    painter.fillPath(panel, PaletteStyle::withOpacity(palette().color(QPalette::Base), 0.5));
}
