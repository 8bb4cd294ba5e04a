/*
 * Shows one picture of a list at a time in a fixed-size, window-modal dialog, with the list and
 * the current index kept in a GalleryViewerPosition. Every move goes through setSelectedIndex,
 * which emits the new index and then either closes the dialog when there is no index or calls
 * showCurrent to refresh the arrows, the counter and the picture URL. The picture widget loads
 * asynchronously. Its phase changes drive updateProgress and, through look(), what paintPicture
 * draws: the fitted pixmap, a failure card for an unreadable local file, or nothing while the busy
 * indicator spins. The cover buttons only emit the position's cover choice, and the dialog stays
 * open afterwards.
 */
#include "inspector/unified_image_gallery_view.h"

#include "widgets/busy_indicator.h"
#include "widgets/cached_async_image.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_button.h"
#include "widgets/symbol_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr qreal CloseSymbolSize = 22;
constexpr qreal ArrowSymbolSize = 40;
constexpr int ArrowPadding = 20;
constexpr int TopBarPadding = 12;
constexpr int PicturePadding = 16;
constexpr int BottomBarPadding = 20;
constexpr int BottomBarSpacing = 12;
constexpr qreal PictureCornerRadius = 8;
constexpr qreal ViewerFailureSymbolSize = 32;
constexpr int ProgressSide = 28;

// The text colour while the step is possible, so the arrow stands out on a light
// window as on a dark one; faint grey where it is not.
SymbolButton::Tint arrowTint(bool possible)
{
    // The tint is handed over as a function of the palette rather than as a fixed colour, so the
    // colour comes from whichever palette the button asks with.
    return [possible](const QPalette& palette) {
        return possible ? SheetStyle::withOpacity(SheetStyle::primary(palette), 0.75) : SheetStyle::grey(0.3);
    };
}

} // namespace

UnifiedImageGalleryView::UnifiedImageGalleryView(QStringList images, std::optional<int> selectedIndex,
                                                 bool isVertical, QWidget* parent)
    : QDialog(parent)
    , m_position{std::move(images), selectedIndex}
    , m_close(new SymbolButton(QStringLiteral("xmark.circle.fill"), CloseSymbolSize, SheetStyle::secondary, this))
    , m_previous(new SymbolButton(QStringLiteral("chevron.left.circle.fill"), ArrowSymbolSize, arrowTint(false), this))
    , m_next(new SymbolButton(QStringLiteral("chevron.right.circle.fill"), ArrowSymbolSize, arrowTint(false), this))
    , m_picture(new CachedAsyncImage(this))
    , m_progress(new BusyIndicator(m_picture, ProgressSide))
    , m_counter(new QLabel(this))
    , m_setVertical(new QPushButton(QStringLiteral("Set as Vertical Box Art"), this))
    , m_setMain(new QPushButton(QStringLiteral("Set as Main Cover"), this))
{
    // The size is fixed from the start: a vertical list gets the taller 600×800 window, and any
    // other list gets 900×600.
    setFixedSize(isVertical ? VerticalSize : HorizontalSize);
    setWindowModality(Qt::WindowModal);
    // The viewer holds the focus itself, so Space presses no button: the symbol buttons
    // answer the mouse only (the arrow keys and Escape stand in for them), and the text
    // buttons wait for Tab or a click.
    setFocusPolicy(Qt::StrongFocus);
    for (SymbolButton* button : {m_close, m_previous, m_next})
        button->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* topBar = new QHBoxLayout;
    topBar->setContentsMargins(TopBarPadding, TopBarPadding, TopBarPadding, TopBarPadding);
    topBar->addStretch();
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    topBar->addWidget(m_close);
    layout->addLayout(topBar);

    auto* pictureArea = new QHBoxLayout;
    pictureArea->setContentsMargins(ArrowPadding, 0, ArrowPadding, 0);
    pictureArea->setSpacing(0);
    m_previous->setAccessibleName(QStringLiteral("Previous"));
    pictureArea->addWidget(m_previous, 0, Qt::AlignVCenter);
    auto* pictureBox = new QVBoxLayout;
    pictureBox->setContentsMargins(PicturePadding, 0, PicturePadding, PicturePadding);
    m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The picture widget hands all its drawing to paintPicture, so what appears is decided by
    // look() at paint time.
    m_picture->setContent([this](QPainter& painter, const QRect& rect, const CachedAsyncImage&) {
        paintPicture(painter, rect);
    });
    // The busy indicator is laid out inside the picture widget itself and centred there, so it
    // sits over the picture area instead of taking room beside it.
    auto* progressBox = new QVBoxLayout(m_picture);
    progressBox->addWidget(m_progress, 0, Qt::AlignCenter);
    pictureBox->addWidget(m_picture);
    // Stretch 1 gives the picture all the spare width between the two arrows.
    pictureArea->addLayout(pictureBox, 1);
    m_next->setAccessibleName(QStringLiteral("Next"));
    pictureArea->addWidget(m_next, 0, Qt::AlignVCenter);
    // The picture row takes all the spare height, while the top and bottom bars keep their natural
    // height.
    layout->addLayout(pictureArea, 1);

    auto* bottomBar = new QHBoxLayout;
    bottomBar->setContentsMargins(BottomBarPadding, 0, BottomBarPadding, BottomBarPadding);
    bottomBar->setSpacing(BottomBarSpacing);
    m_counter->setFont(SheetStyle::caption(m_counter->font()));
    QPalette counterPalette = m_counter->palette();
    counterPalette.setColor(QPalette::WindowText, SheetStyle::secondary(counterPalette));
    m_counter->setPalette(counterPalette);
    bottomBar->addWidget(m_counter);
    bottomBar->addStretch();
    // Without this, the vertical button would become the default button while it has focus and
    // would take Return away from the main button.
    m_setVertical->setAutoDefault(false);
    bottomBar->addWidget(m_setVertical);
    // The prominent one, filled with the accent colour, answers Return.
    QPalette mainPalette = m_setMain->palette();
    mainPalette.setColor(QPalette::Button, SheetStyle::accent(mainPalette));
    // Drawing the text in the highlighted-text colour keeps it readable on the accent fill.
    mainPalette.setColor(QPalette::ButtonText, mainPalette.color(QPalette::HighlightedText));
    m_setMain->setPalette(mainPalette);
    m_setMain->setDefault(true);
    bottomBar->addWidget(m_setMain);
    layout->addLayout(bottomBar);

    // Close goes through setSelectedIndex with no index, so listeners hear the empty index before
    // the dialog rejects.
    connect(m_close, &QAbstractButton::clicked, this, [this] { setSelectedIndex(std::nullopt); });
    connect(m_previous, &QAbstractButton::clicked, this, &UnifiedImageGalleryView::showPrevious);
    connect(m_next, &QAbstractButton::clicked, this, &UnifiedImageGalleryView::showNext);
    // The arrow keys step at once (a button's own shortcut would animate its click first);
    // at either end the step does nothing, as the disabled button would.
    connect(new QShortcut(QKeySequence(Qt::Key_Left), this), &QShortcut::activated, this,
            &UnifiedImageGalleryView::showPrevious);
    connect(new QShortcut(QKeySequence(Qt::Key_Right), this), &QShortcut::activated, this,
            &UnifiedImageGalleryView::showNext);
    connect(m_setMain, &QAbstractButton::clicked, this, &UnifiedImageGalleryView::setCurrentAsMainCover);
    connect(m_setVertical, &QAbstractButton::clicked, this, &UnifiedImageGalleryView::setCurrentAsVerticalCover);
    // Each phase change of the load, for example from loading to success or failure, decides again
    // whether the spinner shows.
    connect(m_picture, &CachedAsyncImage::phaseChanged, this, &UnifiedImageGalleryView::updateProgress);
    // This fills in the arrows, counter and picture for the starting index, because
    // setSelectedIndex refreshes them only when the index changes.
    showCurrent();
}

void UnifiedImageGalleryView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the dialog itself on every show, so no button starts with the focus and Space
    // presses none.
    setFocus(Qt::OtherFocusReason);
}

void UnifiedImageGalleryView::setSelectedIndex(std::optional<int> index)
{
    // An unchanged index, an empty one included, emits nothing and reloads nothing.
    if (index == m_position.selectedIndex)
        return;
    m_position.selectedIndex = index;
    // The signal goes out before the dialog closes, so listeners learn of a close through the
    // index too.
    Q_EMIT selectedIndexChanged(index);
    if (!index) {
        reject();
        return;
    }
    showCurrent();
}

void UnifiedImageGalleryView::showPrevious()
{
    setSelectedIndex(m_position.previousIndex());
}

void UnifiedImageGalleryView::showNext()
{
    setSelectedIndex(m_position.nextIndex());
}

void UnifiedImageGalleryView::setCurrentAsMainCover()
{
    // Nothing is emitted when the position offers no cover choice.
    if (const std::optional<QString> chosen = m_position.coverChoice())
        Q_EMIT setMainCoverRequested(*chosen);
}

void UnifiedImageGalleryView::setCurrentAsVerticalCover()
{
    if (const std::optional<QString> chosen = m_position.coverChoice())
        Q_EMIT setVerticalCoverRequested(*chosen);
}

void UnifiedImageGalleryView::showCurrent()
{
    // Each arrow's enabled state and its tint are set together, so a disabled arrow also looks
    // faint.
    const bool canGoBack = m_position.canShowPrevious();
    const bool canGoOn = m_position.canShowNext();
    m_previous->setEnabled(canGoBack);
    m_previous->setTint(arrowTint(canGoBack));
    m_next->setEnabled(canGoOn);
    m_next->setTint(arrowTint(canGoOn));
    m_counter->setText(m_position.counterText());

    // When the index is out of range, the picture widget is hidden and keeps its old URL, and
    // look() reports Nothing.
    m_picture->setVisible(m_position.isInRange());
    if (m_position.isInRange())
        m_picture->setUrl(m_position.currentDisplayForm());
    // This is called here as well as on phase changes, because the range check can change look()
    // without any change of phase.
    updateProgress();
}

bool UnifiedImageGalleryView::showsLocalFailure() const
{
    // Only a file that was there to read fails visibly; anything else keeps waiting.
    const QString shown = m_position.currentDisplayForm();
    return m_picture->phase() == CachedAsyncImage::Phase::Failure && shown.startsWith(QLatin1String("file://"))
           && QUrl(shown).isValid();
}

UnifiedImageGalleryView::Look UnifiedImageGalleryView::look() const
{
    if (!m_position.isInRange())
        return Look::Nothing;
    // Success is checked first; every other phase shows either the failure card or the spinner.
    if (m_picture->phase() == CachedAsyncImage::Phase::Success)
        return Look::Picture;
    return showsLocalFailure() ? Look::Failure : Look::Progress;
}

void UnifiedImageGalleryView::updateProgress()
{
    m_progress->setVisible(look() == Look::Progress);
}

void UnifiedImageGalleryView::paintPicture(QPainter& painter, const QRect& rect) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF frame = rect;
    const Look shown = look();
    if (shown == Look::Picture) {
        // The frame takes the fitted pixmap's own size, centred in the area, so the rounded
        // corners clip the picture and not the empty margins. For example, a fitted 600×500 pixmap
        // in a 700×500 area at the origin gives a frame running from x=50 to x=650.
        const QPixmap pixmap = m_picture->fittedPixmap(rect.size());
        const QSizeF size = pixmap.deviceIndependentSize();
        frame = QRectF(QRectF(rect).center() - QPointF(size.width(), size.height()) / 2, size);
    }
    // Progress and Nothing draw nothing here; the spinner is a child widget of its own.
    if (shown != Look::Picture && shown != Look::Failure)
        return;
    QPainterPath clip;
    clip.addRoundedRect(frame, PictureCornerRadius, PictureCornerRadius);
    // One clip serves both the picture and the failure card.
    painter.setClipPath(clip);
    if (shown == Look::Picture) {
        painter.drawPixmap(frame.topLeft(), m_picture->fittedPixmap(rect.size()));
        return;
    }
    // On a failure the frame is still the whole area, since no pixmap gave a smaller one.
    painter.fillRect(frame, SheetStyle::grey(0.2));
    const QPixmap symbol = symbolImage(QStringLiteral("photo.badge.exclamationmark"),
                                       SheetStyle::withOpacity(SheetStyle::red(palette()), 0.6), ViewerFailureSymbolSize,
                                       devicePixelRatioF());
    // The symbol is centred by its nominal size in device-independent units, which is half of 32
    // in each direction.
    painter.drawPixmap(frame.center() - QPointF(ViewerFailureSymbolSize, ViewerFailureSymbolSize) / 2, symbol);
}
