/*
 * Builds the insights card. A padded outer layout holds one content widget, which carries a header
 * (badge, title and an optional action button), a fitting figure and a line-capped paragraph. The
 * constructor creates these widgets and then calls setContent without animation, the same path
 * later updates take, so the outline, the badge and the texts are set in one place. When
 * setContent is asked to animate, fadeIn puts an opacity effect on the content widget, creating it
 * the first time, and springs it from 0 to 1. The badge and the action button are painted by hand,
 * each as a disc with a symbol inset inside it.
 */
#include "insightsview/brindle_card.h"

#include "insightsview/secondary_label.h"
#include "widgets/fitting_label.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/spring_animation.h"
#include "widgets/symbol_image.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int BrindleCardPadding = 18;
constexpr qreal BrindleCardRadius = 14;
constexpr int BadgeSide = 32;
constexpr qreal BadgeSymbolSize = 18;
constexpr qreal ActionSymbolSize = 12;
constexpr int ActionPadding = 6;
// The card's content changes with the spring of the metric button: no bounce, half a second.
constexpr Spring ContentSpring{0.5, 1.0};

} // namespace

// The card's symbol in its colour on a disc of that colour at 20 %.
class BrindleCardBadge : public QWidget
{
public:
    explicit BrindleCardBadge(QWidget* parent)
        : QWidget(parent)
    {
        // The layout cannot resize the badge, so paintEvent can rely on BadgeSide when it centres
        // the symbol.
        setFixedSize(BadgeSide, BadgeSide);
    }

    void setSymbol(const QString& icon, const QColor& color)
    {
        m_icon = icon;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PaletteStyle::withOpacity(m_color, 0.2));
        painter.drawEllipse(QRectF(rect()));
        // Centres the symbol: (32 − 18) / 2 = 7 pixels from each edge.
        const qreal inset = (BadgeSide - BadgeSymbolSize) / 2;
        paintSymbol(painter, m_icon, QRectF(inset, inset, BadgeSymbolSize, BadgeSymbolSize), m_color);
    }

private:
    QString m_icon;
    QColor m_color;
};

BrindleCardActionButton::BrindleCardActionButton(const QString& symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BrindleCardActionButton::sizeHint() const
{
    // 12 + 2 × 6 = 24 pixels square. paintEvent insets by the same padding, so at this size the
    // symbol gets back exactly its 12 pixels.
    const int side = int(ActionSymbolSize) + 2 * ActionPadding;
    return {side, side};
}

void BrindleCardActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The disc is darker while the button is held down: 20 % of the primary colour instead of 10
    // %.
    painter.setBrush(PaletteStyle::withOpacity(PaletteStyle::primary(palette()), isDown() ? 0.2 : 0.1));
    painter.drawEllipse(QRectF(rect()));
    const QRectF symbol(ActionPadding, ActionPadding, width() - 2 * ActionPadding, height() - 2 * ActionPadding);
    paintSymbol(painter, m_symbol, symbol, PaletteStyle::secondary(palette()));
}

BrindleCard::BrindleCard(const QString& icon, const QColor& color, const QString& title, const QString& bigStat,
                         const QString& description, const QString& actionIcon, std::function<void()> action,
                         QWidget* parent)
    : RoundedPanel(BrindleCardRadius, 0.5, parent)
{
    setMinimumHeight(MinimumHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(BrindleCardPadding, BrindleCardPadding, BrindleCardPadding, BrindleCardPadding);
    // Every visible child lives in m_content, so fadeIn can fade them all with one effect on this
    // widget while the panel itself stays untouched.
    m_content = new QWidget(this);
    outer->addWidget(m_content);

    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    m_badge = new BrindleCardBadge(m_content);
    header->addWidget(m_badge);
    QFont titleFont = SheetStyle::subheadline(font());
    titleFont.setBold(true);
    m_title = secondaryLabel(title, titleFont, m_content);
    header->addWidget(m_title);
    header->addStretch(1);
    // The button exists only when there is both a symbol and a callable. Otherwise m_actionButton
    // stays null, which actionButton() reports.
    if (!actionIcon.isEmpty() && action) {
        m_actionButton = new BrindleCardActionButton(actionIcon, m_content);
        // The card is the context of this connection, so the callable is dropped when the card is
        // destroyed.
        connect(m_actionButton, &QAbstractButton::clicked, this, std::move(action));
        header->addWidget(m_actionButton);
    }
    layout->addLayout(header);

    m_bigStat = new FittingLabel(bigStat, SheetStyle::font(font(), 24, QFont::Black), 0.8, m_content);
    m_bigStat->setColour(PaletteStyle::primary(palette()));
    layout->addWidget(m_bigStat);
    m_description = secondaryParagraph(description, SheetStyle::caption(font()), 3, m_content);
    m_description->setMaximumLines(DescriptionLineLimit);
    layout->addWidget(m_description);
    layout->addStretch(1);

    // Not animated, so the card first appears with its content already in place. This call also
    // sets m_icon, m_color, the outline and the badge symbol, which the code above leaves unset.
    setContent(icon, color, title, bigStat, description, false);
}

void BrindleCard::setContent(const QString& icon, const QColor& color, const QString& title, const QString& bigStat,
                             const QString& description, bool animated)
{
    m_icon = icon;
    m_color = color;
    // The outline uses 30 % of the content's colour, so it changes along with the badge.
    setOutline(PaletteStyle::withOpacity(color, 0.3));
    m_badge->setSymbol(icon, color);
    m_title->setText(title);
    m_bigStat->setText(bigStat);
    m_description->setText(description);
    if (animated)
        fadeIn();
}

QString BrindleCard::title() const
{
    return m_title->text();
}

QString BrindleCard::bigStat() const
{
    return m_bigStat->text();
}

QString BrindleCard::description() const
{
    return m_description->text();
}

void BrindleCard::fadeIn()
{
    // Created on the first animated change and reused afterwards; a card that never animates never
    // gets an effect.
    if (!m_fade) {
        m_fade = new QGraphicsOpacityEffect(m_content);
        m_content->setGraphicsEffect(m_fade);
        m_fadeAnimation = new SpringAnimation(m_fade, "opacity", this);
        // Drawn straight again once in, so the text stays sharp.
        connect(m_fadeAnimation, &QAbstractAnimation::finished, m_fade, [this] { m_fade->setEnabled(false); });
    }
    // Re-enabled on every call because the finished handler disables the effect. The opacity is
    // set to 0 first, so each change starts from transparent.
    m_fade->setEnabled(true);
    m_fade->setOpacity(0);
    m_fadeAnimation->animateTo(1, ContentSpring);
}
