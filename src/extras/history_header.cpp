/*
 * Builds the history sheet's header once in its constructor. It lays out a centred row of symbols,
 * the title and an empty date label, then a dark card with the fact label and a button that only
 * emits anotherFactRequested. The owner fills both labels later through setDateText and setFact;
 * setFact also fades the new text in while the header is on screen. paintEvent draws the
 * purple-to-blue gradient behind everything.
 */
#include "extras/history_header.h"

#include "extras/history_rows.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_button.h"
#include "widgets/symbol_heading.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

constexpr int HeaderInset = 24;
constexpr qreal FactCardRadius = 12;
constexpr int FactFadeMs = 350;

QColor whiteAt(qreal opacity)
{
    return SheetStyle::withOpacity(Qt::white, opacity);
}

} // namespace

HistoryHeader::HistoryHeader(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // Only the top is inset here; the card's row below adds its own side and bottom insets.
    layout->setContentsMargins(0, HeaderInset, 0, 0);
    layout->setSpacing(16);

    // The title block.
    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(4);
    auto* symbols = new QHBoxLayout;
    symbols->setSpacing(16);
    // The stretches on both ends centre the three symbols between them.
    symbols->addStretch();
    symbols->addWidget(new SymbolLabel(QStringLiteral("arcade.stick.console"), 36, Qt::white, this), 0, Qt::AlignVCenter);
    symbols->addWidget(new SymbolLabel(QStringLiteral("plus"), 20, whiteAt(0.6), this), 0,
                       Qt::AlignVCenter);
    symbols->addWidget(new SymbolLabel(QStringLiteral("calendar"), 36, Qt::white, this), 0, Qt::AlignVCenter);
    symbols->addStretch();
    titleBlock->addLayout(symbols);
    titleBlock->addSpacing(4);
    auto* title = makeHistoryLabel(tr("Today in Gaming History"), SheetStyle::title2(font()), whiteAt(1.0), this);
    title->setAlignment(Qt::AlignCenter);
    titleBlock->addWidget(title);
    m_date = makeHistoryLabel(QString(), SheetStyle::subheadline(font()), whiteAt(0.8), this);
    m_date->setObjectName(QStringLiteral("historyDate"));
    m_date->setAlignment(Qt::AlignCenter);
    titleBlock->addWidget(m_date);
    layout->addLayout(titleBlock);

    // The fact card.
    auto* card = new HistoryPanel(this, FactCardRadius, [](const QPalette&) { return QColor(0, 0, 0, 64); });
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(12, 12, 12, 12);
    cardLayout->setSpacing(6);
    auto* cardTop = new QHBoxLayout;
    QFont headingFont = SheetStyle::subheadline(font());
    headingFont.setBold(true);
    const QColor yellow = PaletteStyle::yellow(palette());
    cardTop->addWidget(makeSymbolHeading(QStringLiteral("lightbulb.fill"), headingFont.pixelSize() + 2,
                                         tr("Did You Know?"), headingFont, yellow, 6, card));
    cardTop->addStretch();
    auto* another = new SymbolButton(QStringLiteral("arrow.triangle.2.circlepath"), 16,
                                     [](const QPalette&) { return whiteAt(0.8); }, card);
    another->setObjectName(QStringLiteral("anotherFactButton"));
    another->setToolTip(tr("Show another fact"));
    another->setAccessibleName(tr("Show another fact"));
    another->setCursor(Qt::PointingHandCursor);
    // The button picks no fact itself; the header's owner chooses one and passes it to setFact.
    connect(another, &QAbstractButton::clicked, this, &HistoryHeader::anotherFactRequested);
    cardTop->addWidget(another);
    cardLayout->addLayout(cardTop);
    m_fact = makeHistoryLabel(QString(), SheetStyle::subheadline(font()), whiteAt(1.0), card);
    m_fact->setObjectName(QStringLiteral("funFact"));
    m_fact->setWordWrap(true);
    cardLayout->addWidget(m_fact);

    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(HeaderInset, 0, HeaderInset, HeaderInset);
    cardRow->addWidget(card);
    layout->addLayout(cardRow);
}

void HistoryHeader::setDateText(const QString& text)
{
    m_date->setText(text);
}

void HistoryHeader::setFact(const QString& fact)
{
    m_fact->setText(fact);
    // A hidden header just takes the new text, with nothing to animate.
    if (!isVisible())
        return;
    // The new fact fades in where the old one stood.
    auto* fade = new QGraphicsOpacityEffect(m_fact);
    // Setting a new effect replaces any effect the label still holds, so a fade still running for
    // an earlier fact ends here.
    m_fact->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", m_fact);
    animation->setDuration(FactFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Removes the effect once the fade ends, but only if it is still this fade's effect. A later
    // setFact may have replaced it, and the QPointer turns null once the effect is deleted.
    connect(animation, &QPropertyAnimation::finished, m_fact, [label = m_fact, effect = QPointer(fade)] {
        if (effect && label->graphicsEffect() == effect)
            label->setGraphicsEffect(nullptr);
    });
    // DeleteWhenStopped frees the animation once it stops.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QString HistoryHeader::fact() const
{
    return m_fact->text();
}

void HistoryHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient runs diagonally from the top-left to the bottom-right, with both colours at 60%
    // opacity.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, SheetStyle::withOpacity(PaletteStyle::purple(palette()), 0.6));
    gradient.setColorAt(1, SheetStyle::withOpacity(PaletteStyle::blue(palette()), 0.6));
    painter.fillRect(rect(), gradient);
}
