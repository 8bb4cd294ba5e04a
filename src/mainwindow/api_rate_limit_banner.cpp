/*
 * Shows the monitor's rate-limit warning as a red box holding a warning symbol, wrapped white text
 * and a close button, inside an outer widget that fades through an opacity effect and slides
 * through a spring animation of its revealProgress property. followWarning reacts to the monitor:
 * it sets the text, shows the widget and animates toward 1, or animates toward 0 once the warning
 * is cleared; revealFinished then hides the widget and gives up its height. setRevealProgress and
 * resizeEvent both call placeBox, which sets the box's vertical position from the progress.
 * heightForWidth reports 0 until m_isPresent is set, so the window gives the banner room only
 * while it shows or leaves.
 */
#include "mainwindow/api_rate_limit_banner.h"

#include "services/api_monitor.h"
#include "widgets/spring_animation.h"
#include "widgets/symbol_image.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Points.
constexpr int TopMargin = 8;
constexpr int PaddingX = 16;
constexpr int PaddingY = 12;
constexpr int Spacing = 12;
constexpr qreal CornerRadius = 10;
constexpr int WarningIconSize = 18;
constexpr int CloseIconSize = 13;
constexpr int CloseButtonSize = 22;
constexpr int TextPixelSize = 12;
// Below the box, where its shadow falls.
constexpr int ShadowRoom = 14;

constexpr Spring RevealSpring{0.4, 0.7};

// Translucent red fill; the border and the close symbol are white at lower alpha over it.
const QColor BoxColor = QColor::fromRgbF(1.0f, 0.231f, 0.188f, 0.85f);

// A monochrome symbol, drawn sharp at the screen's pixel ratio.
class SymbolView : public QWidget
{
public:
    SymbolView(QString name, QColor color, int size, QWidget* parent)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_color(std::move(color))
        , m_size(size)
    {
        // A fixed size, so the row reserves exactly the symbol's square.
        setFixedSize(size, size);
        // Clicks on the symbol fall through to the box beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The pixmap is made at the device pixel ratio, so it is drawn at the screen's own
        // resolution.
        QPainter(this).drawPixmap(0, 0, symbolImage(m_name, m_color, m_size, devicePixelRatioF()));
    }

private:
    QString m_name;
    QColor m_color;
    int m_size;
};

// A bare symbol that acts as a button: no bezel, a pointing hand while hovered.
class CloseButton : public QAbstractButton
{
public:
    explicit CloseButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFixedSize(CloseButtonSize, CloseButtonSize);
        setCursor(Qt::PointingHandCursor);
        // Clicking the button leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("closeButton"));
        setAccessibleName(tr("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor color(Qt::white);
        color.setAlphaF(0.7f);
        // Centres the 13-point symbol in the 22-point button: (22 - 13) / 2 = 4 by integer
        // division, leaving 5 on the far side.
        const int inset = (CloseButtonSize - CloseIconSize) / 2;
        QPainter(this).drawPixmap(inset, inset,
                                  symbolImage(QStringLiteral("xmark"), color, CloseIconSize, devicePixelRatioF()));
    }
};

// The red rounded box with its thin light border.
class BannerBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Inset by half a pixel so the 1-pixel border is drawn on whole pixels and isn't cut off
        // at the widget's edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
        painter.fillPath(shape, BoxColor);
        QColor border(Qt::white);
        border.setAlphaF(0.2f);
        painter.setPen(QPen(border, 1));
        painter.drawPath(shape);
    }
};

} // namespace

APIRateLimitBanner::APIRateLimitBanner(APIMonitor& monitor, QWidget* parent)
    : QWidget(parent)
    , m_monitor(monitor)
    , m_box(new BannerBox(this))
    , m_text(new QLabel(m_box))
    , m_closeButton(new CloseButton(m_box))
    , m_fade(new QGraphicsOpacityEffect(this))
    , m_reveal(new SpringAnimation(this, "revealProgress", this))
{
    // The shadow falls 4 points down and blurs past that; ShadowRoom keeps space for it below the
    // box.
    auto* shadow = new QGraphicsDropShadowEffect(m_box);
    shadow->setColor(QColor(0, 0, 0, 102));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    m_box->setGraphicsEffect(shadow);

    QFont font = m_text->font();
    font.setPixelSize(TextPixelSize);
    font.setWeight(QFont::DemiBold);
    m_text->setFont(font);
    // Plain text, so a warning's wording is never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_text->setPalette(palette);

    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(PaddingX, PaddingY, PaddingX, PaddingY);
    row->setSpacing(Spacing);
    row->addWidget(new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), Qt::white, WarningIconSize, m_box));
    // Stretch 1: the text takes the width left over and wraps, while the symbol and the button
    // keep their fixed sizes.
    row->addWidget(m_text, 1);
    row->addWidget(m_closeButton);

    // Cleared on the next turn, so the click has returned before the banner goes.
    connect(m_closeButton, &QAbstractButton::clicked, this,
            [this] { QTimer::singleShot(0, &m_monitor, &APIMonitor::clearWarning); });

    // Starts fully transparent, matching a revealProgress of 0.
    m_fade->setOpacity(0);
    setGraphicsEffect(m_fade);
    connect(m_reveal, &QAbstractAnimation::finished, this, &APIRateLimitBanner::revealFinished);
    connect(&m_monitor, &APIMonitor::rateLimitWarningChanged, this, &APIRateLimitBanner::followWarning);

    // Hidden until followWarning finds a warning; called here so a warning already set at
    // construction shows at once.
    hide();
    followWarning();
}

int APIRateLimitBanner::heightForWidth(int width) const
{
    if (!m_isPresent)
        return 0;
    // The box's wrapped height at this width, as placeBox measures it; for a 40-point box this
    // gives 8 + 40 + 14 = 62.
    const int boxHeight = m_box->hasHeightForWidth() ? m_box->heightForWidth(width) : m_box->sizeHint().height();
    return TopMargin + boxHeight + ShadowRoom;
}

QSize APIRateLimitBanner::sizeHint() const
{
    const int width = m_box->sizeHint().width();
    return {width, heightForWidth(width)};
}

QString APIRateLimitBanner::text() const
{
    return m_text->text();
}

void APIRateLimitBanner::setRevealProgress(qreal progress)
{
    m_revealProgress = progress;
    // The spring overshoots past 1, so the opacity is clamped while the position still follows the
    // raw progress.
    m_fade->setOpacity(std::clamp(progress, 0.0, 1.0));
    // Drawn straight, not through the effect, while it rests in place.
    m_fade->setEnabled(progress < 1);
    placeBox();
}

void APIRateLimitBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The box spans the banner's width, so a new width can change its wrapped height and place.
    placeBox();
}

void APIRateLimitBanner::followWarning()
{
    const std::optional<QString> warning = m_monitor.rateLimitWarning();
    if (warning) {
        m_text->setText(*warning);
        // Shown only once; a newer warning while shown just replaces the text.
        if (!m_isPresent) {
            m_isPresent = true;
            show();
        }
        // A warning that returns while the banner leaves turns it back toward 1.
        if (!m_isShowingWarning) {
            m_isShowingWarning = true;
            m_reveal->animateTo(1, RevealSpring);
        }
        // New text may wrap to another height, so the window is asked to lay the banner out again.
        updateGeometry();
        placeBox();
    } else if (m_isShowingWarning) {
        m_isShowingWarning = false;
        m_reveal->animateTo(0, RevealSpring);
    }
}

void APIRateLimitBanner::revealFinished()
{
    // The animation ended coming in, or a warning came back meanwhile: the banner stays.
    if (m_isShowingWarning)
        return;
    // Only now does it give up its height, so it keeps its room while sliding out.
    m_isPresent = false;
    hide();
    updateGeometry();
}

void APIRateLimitBanner::placeBox()
{
    const int boxHeight = m_box->hasHeightForWidth() ? m_box->heightForWidth(width()) : m_box->sizeHint().height();
    // Fully hidden, the box and its shadow sit just above the top edge.
    const qreal hiddenOffset = TopMargin + boxHeight + ShadowRoom;
    // For a 40-point box hiddenOffset is 62: progress 0 gives y = 8 - 62 = -54, the box ending 14
    // points above the edge; progress 1 gives y = 8; an overshoot of 1.05 gives about 11.
    const int y = int(std::lround(TopMargin - (1 - m_revealProgress) * hiddenOffset));
    m_box->setGeometry(0, y, width(), boxHeight);
}
