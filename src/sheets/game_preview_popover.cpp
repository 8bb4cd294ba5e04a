/*
 * Builds the preview card: a popup frame holding a rounded picture area and a text block with the
 * name, an optional release row and an optional platforms row. The picture widget asks the shared
 * loader for its image on every paint and repaints when the loader reports its address, drawing a
 * gray placeholder until then. showBeside sizes the card, places it left of the anchor or else
 * right of it, and clamps it into the screen's available area. Presses outside the card go out
 * through pressedOutside, each hide goes out through dismissed, and the card deletes itself when
 * closed.
 */
#include "sheets/game_preview_popover.h"

#include "sheets/remote_picture_loader.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Equal padding on both sides centres the picture: (280 - 250) / 2 = 15 pixels.
constexpr int Padding = (GamePreviewPopover::Width - GamePreviewPopover::PictureSize.width()) / 2;
constexpr int TextInset = 4;
constexpr int SymbolSize = 13;
constexpr int PictureRadius = 6;
constexpr int PhotoSize = 28;

// The picture filling its frame, or a gray placeholder with the "photo" symbol while
// there is none.
class PreviewPicture : public QWidget
{
public:
    PreviewPicture(QString address, RemotePictureLoader& pictures, QWidget* parent)
        : QWidget(parent)
        , m_address(std::move(address))
        , m_pictures(pictures)
    {
        setFixedSize(GamePreviewPopover::PictureSize);
        // The loader reports every picture that arrives; only this card's address triggers a
        // repaint, and that paint fetches the image.
        connect(&pictures, &RemotePictureLoader::pictureArrived, this, [this](const QString& address) {
            if (address == m_address)
                update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip is set before either branch, so the picture and the placeholder both get the
        // rounded corners.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), PictureRadius, PictureRadius);
        painter.setClipPath(clip);
        // Asked for with Fill at the frame's size, so a returned image covers the whole frame; a
        // null image falls through to the placeholder.
        const QImage image =
            m_pictures.picture(m_address, GamePreviewPopover::PictureSize, RemotePictureLoader::Fit::Fill);
        if (!image.isNull()) {
            painter.drawImage(QRectF(rect()), image);
            return;
        }
        // The placeholder is a gray wash at 20% opacity with the 28-pixel symbol centred on it.
        painter.fillRect(rect(), SheetStyle::withOpacity(QColor(Qt::gray), 0.2));
        const QPixmap photo = SheetStyle::symbol(QStringLiteral("photo"), Qt::gray, PhotoSize, devicePixelRatioF());
        QRectF symbol(0, 0, PhotoSize, PhotoSize);
        symbol.moveCenter(QRectF(rect()).center());
        painter.drawPixmap(symbol, photo, QRectF(photo.rect()));
    }

private:
    QString m_address;
    RemotePictureLoader& m_pictures;
};

QLabel* symbolLabel(const QString& name, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The symbol is rendered at the parent's pixel ratio, so the 13-pixel symbol stays sharp on
    // high-density screens.
    label->setPixmap(SheetStyle::symbol(name, color, SymbolSize, parent->devicePixelRatioF()));
    label->setFixedSize(SymbolSize, SymbolSize);
    return label;
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // Plain text shows names that contain markup characters literally instead of interpreting
    // them.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

GamePreviewPopover::GamePreviewPopover(RAWGGameItem gameInfo, RemotePictureLoader& pictures, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_gameInfo(std::move(gameInfo))
{
    // The card deletes itself on close, so each card serves a single showing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(Width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Padding, Padding, Padding, Padding);
    layout->setSpacing(12);
    layout->addWidget(makePicture(pictures));
    layout->addWidget(makeTextBlock());
}

QWidget* GamePreviewPopover::makePicture(RemotePictureLoader& pictures)
{
    return new PreviewPicture(m_gameInfo.backgroundImage.value_or(QString()), pictures, this);
}

QWidget* GamePreviewPopover::makeTextBlock()
{
    auto* block = new QWidget(this);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(TextInset, 0, TextInset, 8);
    layout->setSpacing(6);
    // Text width is the picture width less the inset on both sides: 250 - 2 * 4 = 242 pixels.
    const int width = PictureSize.width() - 2 * TextInset;
    const QPalette& palette = this->palette();

    const QFont headline = SheetStyle::headline(font());
    // The name is cut to at most two lines at the headline font.
    layout->addWidget(textLabel(wrappedText(m_gameInfo.name, headline, width, 2), headline,
                                SheetStyle::primary(palette), block));

    const QFont caption = SheetStyle::caption(font());
    // The release row appears only when the result has a date.
    if (m_gameInfo.released) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(symbolLabel(QStringLiteral("calendar"), SheetStyle::accent(palette), block), 0, Qt::AlignVCenter);
        row->addWidget(textLabel(*m_gameInfo.released, caption, SheetStyle::primary(palette), block), 1,
                       Qt::AlignVCenter);
        layout->addLayout(row);
    }
    // The platforms row appears only when there are names. They wrap to three lines in the width
    // left beside the symbol: 242 - 13 - 4 = 225 pixels.
    if (const QString platforms = m_gameInfo.platformNames(); !platforms.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(symbolLabel(QStringLiteral("gamecontroller"), SheetStyle::accent(palette), block), 0,
                       Qt::AlignTop);
        row->addWidget(textLabel(wrappedText(platforms, caption, width - SymbolSize - 4, 3), caption,
                                 SheetStyle::secondary(palette), block),
                       1, Qt::AlignTop);
        layout->addLayout(row);
    }
    return block;
}

QString GamePreviewPopover::wrappedText(const QString& text, const QFont& font, int width, int maxLines)
{
    // The lines are joined with newlines so a plain-text label shows them on separate lines.
    return wrappedLines(text, font, width, maxLines).join(QLatin1Char('\n'));
}

void GamePreviewPopover::showBeside(const QRect& anchor)
{
    // The card is sized first so that width() and height() below are final.
    adjustSize();
    const QScreen* screen = this->screen();
    // Without a screen, a 4000-pixel square centred on the anchor bounds the placement.
    const QRect available = screen ? screen->availableGeometry() : QRect(anchor.center() - QPoint(2000, 2000), QSize(4000, 4000));
    constexpr int Gap = 4;
    // The left side is tried first. For example, anchor left 600, width 280 and gap 4 give x =
    // 316; if that falls past the screen's left edge, the card goes just right of the anchor.
    int x = anchor.left() - Gap - width();
    if (x < available.left())
        x = anchor.right() + 1 + Gap;
    int y = anchor.center().y() - height() / 2;
    // std::max keeps the upper bound at or above the lower one, which std::clamp requires; a card
    // taller than the area therefore pins to the top.
    y = std::clamp(y, available.top(), std::max(available.top(), available.bottom() + 1 - height()));
    x = std::clamp(x, available.left(), std::max(available.left(), available.right() + 1 - width()));
    move(x, y);
    show();
}

void GamePreviewPopover::mousePressEvent(QMouseEvent* event)
{
    // A Qt::Popup also receives presses outside its rect. Those are reported before the base
    // handler, which closes the popup.
    if (!rect().contains(event->position().toPoint()))
        Q_EMIT pressedOutside(event->globalPosition().toPoint());
    QFrame::mousePressEvent(event);
}

void GamePreviewPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Emitted on every hide, whatever closed the card.
    Q_EMIT dismissed();
}
