/*
 * Builds the fixed-size About panel and its hidden surprise. The constructor lays out a centred
 * column of icon, name, version badge, hidden message, link rows and a problem caption, and
 * overlays the close button and closing lines in the same grid cell. The icon itself is painted by
 * a backdrop widget under every other child, which reads the view's icon scale, rotation and
 * reveal progress. Spring animations write those values through the view's setters, and each
 * setter repaints the backdrop. Taps on the invisible icon button bounce it, and every fifth tap
 * also reveals the message and glow and spins the icon.
 */
#include "extras/about_view.h"

#include "extras/about_link_button.h"
#include "widgets/palette_style.h"
#include "widgets/spring_animation.h"
#include "widgets/symbol_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

constexpr QSize ViewSize(380, 520);
constexpr int AboutIconSize = 100;
constexpr int ShadowRoom = 24; // around the icon, for its blurred shadow
constexpr int TapsForSurprise = 5;
constexpr Spring PressSpring{0.2, 0.5};
constexpr Spring ReleaseSpring{0.3, 0.5};
constexpr Spring SurpriseSpring{0.6, 0.6};

QFont sized(QFont font, int pixelSize, QFont::Weight weight)
{
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The icon with its soft shadow, drawn once at the screen's pixel density.
QImage iconWithShadow(const QIcon& icon, qreal dpr)
{
    // Sizes are in device pixels. At dpr 2 the icon is 200, the room 48 and the square 296, which
    // at ratio 2 lays out as 148: the 100 px icon plus 24 on each side.
    const int iconPixels = qRound(AboutIconSize * dpr);
    const int room = qRound(ShadowRoom * dpr);
    const int side = iconPixels + 2 * room;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!icon.isNull()) {
        // Everything in device pixels, so the scene needs no notion of density.
        QPixmap pixmap = icon.pixmap(QSize(iconPixels, iconPixels), 1.0);
        pixmap.setDevicePixelRatio(1.0);
        QGraphicsScene scene;
        QGraphicsPixmapItem* item = scene.addPixmap(pixmap);
        item->setTransformationMode(Qt::SmoothTransformation);
        // Centres a pixmap that is smaller than requested, which QIcon can return.
        item->setOffset((iconPixels - pixmap.width()) / 2.0, (iconPixels - pixmap.height()) / 2.0);
        // The item takes ownership of the effect, and the local scene owns the item, so all three
        // are released when the function returns. Blur and offset are scaled by dpr to look the
        // same on every density.
        auto* shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(QColor(0, 0, 0, 51));
        shadow->setBlurRadius(10 * dpr);
        shadow->setOffset(0, 5 * dpr);
        item->setGraphicsEffect(shadow);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rect starts at -room, so the icon at the scene origin lands room pixels in
        // from each edge, leaving space for the blur and the downward offset.
        scene.render(&painter, QRectF(0, 0, side, side), QRectF(-room, -room, side, side));
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

// "Version x.y.z" on a capsule.
QLabel* versionBadge(QWidget* parent)
{
    auto* badge = new QLabel(QApplication::translate("AboutView", "Version %1").arg(QStringLiteral(BRINDLEMOOR_VERSION)),
                             parent);
    badge->setObjectName(QStringLiteral("versionBadge"));
    badge->setFont(sized(badge->font(), 11, QFont::Medium));
    badge->setAlignment(Qt::AlignCenter);
    // Eight pixels taller than the text, with a corner radius of half that height, so the ends are
    // full semicircles; a 22 px badge gets radius 11.
    const int height = badge->fontMetrics().height() + 8;
    badge->setFixedHeight(height);
    const QColor secondary = PaletteStyle::secondary(parent->palette());
    badge->setStyleSheet(
        QStringLiteral("#versionBadge { color: %1; background: %2; border-radius: %3px; padding: 0 10px; }")
            .arg(secondary.name(QColor::HexArgb), PaletteStyle::withOpacity(secondary, 0.15).name(QColor::HexArgb))
            .arg(height / 2));
    return badge;
}

QLabel* captionLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(sized(label->font(), 10, QFont::Normal));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, PaletteStyle::secondary(parent->palette()));
    label->setPalette(palette);
    return label;
}

// Takes the taps; the backdrop under it draws the icon, so it can turn beyond this square.
class IconButton : public QAbstractButton
{
public:
    explicit IconButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        // The same square as the drawn icon, so the backdrop can centre the icon on this button's
        // geometry.
        setFixedSize(AboutIconSize, AboutIconSize);
        // Kept out of the tab order, so it answers only to pointer taps.
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QApplication::translate("AboutView", "Application icon"));
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

class CloseButton : public QAbstractButton
{
public:
    explicit CloseButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFixedSize(Side, Side);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QApplication::translate("AboutView", "Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, symbolImage(QStringLiteral("xmark.circle.fill"), PaletteStyle::tertiary(palette()), Side,
                                             devicePixelRatioF()));
    }

private:
    static constexpr int Side = 20;
};

} // namespace

// The hidden message. Its height grows with the reveal, so the links below make room
// smoothly, while the text grows from nothing and fades in.
class SecretMessage : public QWidget
{
public:
    static constexpr int GapAbove = 24;
    static constexpr int Padding = 4;

    explicit SecretMessage(QWidget* parent)
        : QWidget(parent)
    {
        setFont(sized(font(), 12, QFont::Bold));
        setProgress(0);
    }

    void setProgress(qreal progress)
    {
        m_progress = progress;
        // Height follows the clamped progress. With a 15 px font line the full height is 24 + 4 +
        // 15 + 4 = 47, and half progress gives qRound(23.5) = 24.
        setFixedHeight(qRound(std::clamp(progress, 0.0, 1.0) * fullHeight()));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Text smaller than a pixel can't be seen and only troubles the glyph cache.
        if (m_progress * fontMetrics().height() < 1)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The text sits at its final place below the gap and is scaled about its own centre, so it
        // grows outward from there. Scale uses the unclamped progress, so spring overshoot briefly
        // enlarges the text, while opacity is clamped to 0..1.
        const QRectF textRect(0, GapAbove + Padding, width(), fontMetrics().height());
        painter.translate(textRect.center());
        painter.scale(m_progress, m_progress);
        painter.translate(-textRect.center());
        painter.setOpacity(std::clamp(m_progress, 0.0, 1.0));
        painter.setPen(PaletteStyle::accent(palette()));
        painter.drawText(textRect, Qt::AlignCenter,
                         QApplication::translate("AboutView", "🪿 Honk! You found the secret goose!"));
    }

private:
    int fullHeight() const { return GapAbove + Padding + fontMetrics().height() + Padding; }

    qreal m_progress = 0;
};

// The glow and the icon, painted under the view's other children over the whole view. A
// child of its own rather than the view's painting, so that it moves with them when the
// window is too small for the view and its content scrolls.
class AboutBackdrop : public QWidget
{
public:
    AboutBackdrop(AboutView& view, const QAbstractButton& icon)
        : QWidget(&view)
        , m_view(view)
        , m_icon(icon)
    {
        // Pointer events pass through to the view, so this full-size backdrop never takes clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Matched to the view's rect once; the view's size is fixed, so the backdrop stays
        // matched.
        setGeometry(view.rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintGlow(painter);
        paintIcon(painter);
    }

    void changeEvent(QEvent* event) override
    {
        // Dropping the cached image makes the next paint rebuild it from the new window icon.
        if (event->type() == QEvent::ApplicationWindowIconChange)
            m_iconWithShadow = QImage();
        QWidget::changeEvent(event);
    }

private:
    void paintGlow(QPainter& painter)
    {
        // The glow fades in with the reveal; at zero progress nothing is drawn.
        const qreal opacity = std::clamp(m_view.revealProgress(), 0.0, 1.0);
        if (opacity <= 0)
            return;
        const QPointF center = QRectF(rect()).center();
        QRadialGradient glow(center, 300, center, 10);
        glow.setColorAt(0, PaletteStyle::withOpacity(PaletteStyle::accent(palette()), 0.4));
        glow.setColorAt(1, Qt::transparent);
        painter.save();
        painter.setOpacity(opacity);
        painter.fillRect(rect(), glow);
        painter.restore();
    }

    void paintIcon(QPainter& painter)
    {
        const qreal dpr = devicePixelRatioF();
        // Rebuilt when the image is missing or when the pixel ratio changes, such as on a move to
        // a screen of another density.
        if (m_iconWithShadow.isNull() || !qFuzzyCompare(m_iconWithShadow.devicePixelRatio(), dpr))
            m_iconWithShadow = iconWithShadow(QApplication::windowIcon(), dpr);
        // This size includes the shadow room, so drawing the image centred on the button puts the
        // icon itself over the button.
        const QSizeF size = m_iconWithShadow.deviceIndependentSize();
        const qreal scale = m_view.iconScale();
        painter.save();
        // The button and the backdrop share a parent, the view or the content it scrolls in.
        painter.translate(QRectF(m_icon.geometry()).translated(-pos()).center());
        // Rotation and scale are applied after the origin moves to the button's centre, so the
        // icon turns and bounces about that point.
        painter.rotate(m_view.iconRotation());
        painter.scale(scale, scale);
        painter.drawImage(QPointF(-size.width() / 2, -size.height() / 2), m_iconWithShadow);
        painter.restore();
    }

    const AboutView& m_view;
    const QAbstractButton& m_icon;
    QImage m_iconWithShadow; // drawn once, then only turned and scaled
};

AboutView::AboutView(QWidget* parent)
    : QWidget(parent)
    , m_iconButton(new IconButton(this))
    , m_scaleAnimation(new SpringAnimation(this, "iconScale", this))
    , m_rotationAnimation(new SpringAnimation(this, "iconRotation", this))
    , m_revealAnimation(new SpringAnimation(this, "revealProgress", this))
{
    setFixedSize(ViewSize);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // Created after the icon button, which it references, and lowered so every other child paints
    // over it; widgets created later stack above it by creation order anyway.
    m_backdrop = new AboutBackdrop(*this, *m_iconButton);
    m_backdrop->lower();
    connect(m_iconButton, &QAbstractButton::clicked, this, &AboutView::handleIconTap);

    auto* name = new QLabel(QStringLiteral("Brindlemoor"), this);
    name->setFont(sized(font(), 28, QFont::ExtraBold));
    name->setAlignment(Qt::AlignCenter);

    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    names->addWidget(name, 0, Qt::AlignHCenter);
    names->addWidget(versionBadge(this), 0, Qt::AlignHCenter);

    auto* identity = new QVBoxLayout;
    identity->setSpacing(12);
    identity->addWidget(m_iconButton, 0, Qt::AlignHCenter);
    identity->addLayout(names);

    // The secret keeps its own gap above it, so hidden it takes no room at all.
    m_secretMessage = new SecretMessage(this);
    auto* identityAndSecret = new QVBoxLayout;
    identityAndSecret->setSpacing(0);
    identityAndSecret->addLayout(identity);
    identityAndSecret->addWidget(m_secretMessage);

    const QPalette& pal = palette();
    auto* links = new QVBoxLayout;
    // Each row keeps 1 px free above and below, so 10 px of spacing leaves 12 px between the
    // visible tiles.
    links->setSpacing(12 - 2 * AboutLinkButton::GrowthRoomY);
    // Likewise, 36 px margins put the tiles 40 px in, with the 4 px of growth room on each side
    // making up the rest.
    links->setContentsMargins(40 - AboutLinkButton::GrowthRoomX, 0, 40 - AboutLinkButton::GrowthRoomX, 0);
    // No store row: the application does not come from an app store here.
    links->addWidget(new AboutLinkButton(QStringLiteral("globe"), tr("Visit Website"), PaletteStyle::blue(pal),
                                         [this] { openLink(websiteURL); }, this));
    links->addWidget(new AboutLinkButton(QStringLiteral("bubble.left.and.bubble.right.fill"), tr("Follow on Socials"),
                                         PaletteStyle::indigo(pal), [this] { openLink(twitterURL); }, this));
    m_linkProblem = captionLine(QString(), this);
    m_linkProblem->setObjectName(QStringLiteral("linkProblem"));
    // Plain text, so an address in the message is shown as written and never read as markup.
    m_linkProblem->setTextFormat(Qt::PlainText);
    m_linkProblem->hide();
    links->addWidget(m_linkProblem);

    auto* column = new QVBoxLayout;
    column->setSpacing(24);
    column->setContentsMargins(0, 40, 0, 64);
    // The stretches above and below centre the content between a 40 px top margin and a 64 px
    // bottom margin.
    column->addStretch();
    column->addLayout(identityAndSecret);
    column->addLayout(links);
    column->addStretch();

    auto* close = new CloseButton(this);
    connect(close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    auto* closeCorner = new QHBoxLayout;
    closeCorner->setContentsMargins(0, 16, 16, 0);
    closeCorner->addWidget(close);

    auto* closingLines = new QVBoxLayout;
    closingLines->setSpacing(4);
    closingLines->setContentsMargins(20, 0, 20, 24);
    closingLines->addWidget(captionLine(tr("Handcrafted with lots of Geese."), this));
    closingLines->addWidget(captionLine(tr("© %1. All rights reserved.").arg(developerName), this));

    // Layers in one cell: the column, then the close button and the closing lines over it.
    auto* layers = new QGridLayout(this);
    layers->setContentsMargins(0, 0, 0, 0);
    // All three share cell (0, 0). The column fills it, and the alignments pin the close corner to
    // the top right and the closing lines to the bottom.
    layers->addLayout(column, 0, 0);
    layers->addLayout(closeCorner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    layers->addLayout(closingLines, 0, 0, Qt::AlignBottom);
}

// Each of these setters is a spring's write target: it stores the value and repaints the backdrop,
// which reads the value back.
void AboutView::setIconScale(qreal scale)
{
    m_iconScale = scale;
    m_backdrop->update();
}

void AboutView::setIconRotation(qreal degrees)
{
    m_iconRotation = degrees;
    m_backdrop->update();
}

void AboutView::setRevealProgress(qreal progress)
{
    m_revealProgress = progress;
    // The reveal also resizes the secret message, and that change in height is what moves the
    // links below.
    m_secretMessage->setProgress(progress);
    m_backdrop->update();
}

bool AboutView::isIconBouncing() const
{
    return m_scaleAnimation->state() == QAbstractAnimation::Running;
}

bool AboutView::isIconSpinning() const
{
    return m_rotationAnimation->state() == QAbstractAnimation::Running;
}

void AboutView::handleIconTap()
{
    ++m_iconTapCount;
    // Every tap bounces the icon; each schedules its own way back.
    m_scaleAnimation->animateTo(0.9, PressSpring);
    // When taps come faster than 100 ms apart, each one retargets the press and each timer later
    // retargets to 1, so the icon settles at rest after the last tap.
    QTimer::singleShot(100, this, [this] { m_scaleAnimation->animateTo(1.0, ReleaseSpring); });

    // Fires on exactly the fifth tap since the last surprise; the count returns to 0 below, so
    // every fifth tap repeats it.
    if (m_iconTapCount == TapsForSurprise) {
        m_showEasterEgg = true;
        m_revealAnimation->animateTo(1.0, SurpriseSpring);
        // On a later surprise the rebase has already put the rotation back at 0, so animating to
        // 360 spins the icon again; the reveal, already at 1, does not change.
        m_rotationAnimation->animateTo(360, SurpriseSpring);
        // A full turn looks the same as none, so counting it back to 0 shows no jump.
        QTimer::singleShot(600, this, [this] { m_rotationAnimation->rebase(0); });
        m_iconTapCount = 0;
    }
}

void AboutView::openLink(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Parsed strictly. An invalid URL or one without a scheme is never passed to the desktop
    // services, and a false result from openUrl also counts as failure.
    const bool opened = url.isValid() && !url.scheme().isEmpty() && QDesktopServices::openUrl(url);
    // Success clears and hides the caption, so only the latest attempt's problem is ever shown.
    m_linkProblem->setText(opened ? QString()
                                  : tr("%1 could not be opened: no web browser took the link.").arg(address));
    m_linkProblem->setVisible(!opened);
}

QString AboutView::linkProblem() const
{
    return m_linkProblem->text();
}

void AboutView::keyPressEvent(QKeyEvent* event)
{
    // Escape closes it, as it closes every sheet.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        window()->close();
        return;
    }
    // Any other key, or Escape with a modifier, goes on to the default handling.
    QWidget::keyPressEvent(event);
}
