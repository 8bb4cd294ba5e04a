/*
 * Builds a rounded panel with a headline title, an optional caption subtitle and one body widget
 * below them. setBody and setNotice share that single body slot, so whichever is called last is
 * what the card shows.
 */
#include "insightsview/insights_card.h"

#include "insightsview/secondary_label.h"
#include "widgets/sheet_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int CardPadding = 16;
constexpr qreal CardRadius = 12;

} // namespace

InsightsCard::InsightsCard(const QString& title, const QString& subtitle, QWidget* parent)
    : RoundedPanel(CardRadius, 0.5, parent)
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
        titles->addWidget(secondaryLabel(subtitle, SheetStyle::caption(font()), this));
    }
    m_layout->addLayout(titles);
}

QString InsightsCard::title() const
{
    return m_title->text();
}

void InsightsCard::setBody(QWidget* body)
{
    // Deleting the earlier body lets setNotice or a second setBody replace the content instead of
    // stacking it; on the first call this deletes a null pointer, which does nothing.
    delete m_body;
    m_body = body;
    body->setParent(this);
    m_layout->addWidget(body);
}

QLabel* InsightsCard::setNotice(const QString& text, int minimumHeight)
{
    QLabel* notice = secondaryLabel(text, SheetStyle::callout(font()), this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    // The minimum height keeps the card from shrinking to the height of its text when no chart is
    // shown.
    notice->setMinimumHeight(minimumHeight);
    setBody(notice);
    return notice;
}
