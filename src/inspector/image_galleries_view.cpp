/*
 * Builds the inspector's three picture strips, one per gallery kind in AllGalleryKinds order, each
 * a heading over a sideways-scrolling row of thumbnails followed by a divider. The strips are kept
 * in step with the panel state: a new game, new screenshots or IGDB covers, and changes to the
 * watched game's cover and custom-media fields all go through scheduleRebuild. That function
 * queues a single rebuild on the event loop. The rebuild asks ImageGalleries for each strip's
 * items and reuses the thumbnails whose item id is still present. Each thumbnail's actions look up
 * its current place and item when they run, then forward to ImageGalleries or the panel state.
 */
#include "inspector/image_galleries_view.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/inspector_section_heading.h"
#include "inspector/smart_gallery_image.h"
#include "model/game.h"
#include "widgets/sheet_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int SectionSpacing = 16;
constexpr int HeadingSpacing = 6;
constexpr int ThumbnailSpacing = 8;

// The heading text and symbol name of one strip.
struct SectionLook
{
    const char* title;
    const char* symbol;
};

SectionLook lookOf(GalleryKind kind)
{
    switch (kind) {
    case GalleryKind::Vertical: return {"Vertical Box Art", "rectangle.portrait"};
    case GalleryKind::Main: return {"Main Covers & Media", "photo.on.rectangle.angled"};
    case GalleryKind::Memories: return {"Personal Memories", "photo.stack"};
    }
    // Reached only for a value outside the three kinds, which then gets a heading with no title or
    // symbol.
    return {"", ""};
}

// A row that scrolls sideways without scroll bars: a sideways swipe moves it, and so
// does the wheel while the row can still move that way (past its ends the wheel
// scrolls the panel).
class StripScrollArea : public QScrollArea
{
public:
    // The scroll bars are never drawn, but they still hold the row's offset, which wheelEvent
    // moves. The strip is not resized to the viewport, so it keeps the width its fixed-size row
    // gives it.
    explicit StripScrollArea(QWidget* parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(false);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        viewport()->setAutoFillBackground(false);
    }

protected:
    // A sideways gesture scrolls by its x part and anything else by its y part, so an ordinary
    // wheel also moves the row. Without pixel deltas, the angle delta is scaled by the single step
    // over 40: a 120 notch with a single step of 20 gives 60 pixels.
    void wheelEvent(QWheelEvent* event) override
    {
        QScrollBar* bar = horizontalScrollBar();
        const QPoint pixels = event->pixelDelta();
        const QPoint angle = event->angleDelta();
        const bool sideways = (pixels.isNull() ? angle.x() : pixels.x()) != 0;
        int delta = pixels.isNull() ? (sideways ? angle.x() : angle.y()) * bar->singleStep() / 40
                                    : (sideways ? pixels.x() : pixels.y());
        // A positive delta lowers the value, so it needs room above the minimum, and a negative
        // one needs room below the maximum. An ignored event goes on to the parent, which lets the
        // panel scroll once the row is at its end.
        const bool canMove = delta > 0 ? bar->value() > bar->minimum() : bar->value() < bar->maximum();
        if (delta == 0 || !canMove) {
            event->ignore();
            return;
        }
        bar->setValue(bar->value() - delta);
        event->accept();
    }
};

} // namespace

// Sections are made in AllGalleryKinds order, so each kind's index in m_sections matches its place
// in the layout. The first fill is a direct rebuild, so the strips are complete when the
// constructor returns.
ImageGalleriesView::ImageGalleriesView(GameDetailsPanelState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_galleries(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SectionSpacing);
    for (GalleryKind kind : AllGalleryKinds)
        makeSection(kind);

    connect(&state, &GameDetailsPanelState::gameChanged, this, [this](Game* game) {
        // The new game is watched, and the old one dropped, before the queued rebuild reads it.
        watch(game);
        scheduleRebuild();
    });
    connect(&state, &GameDetailsPanelState::screenshotsChanged, this, &ImageGalleriesView::scheduleRebuild);
    connect(&state, &GameDetailsPanelState::igdbCoversChanged, this, &ImageGalleriesView::scheduleRebuild);
    watch(state.game());
    rebuild();
}

// Both sizes are 90 high, which is also the fixed height of each strip's scroll area.
QSize ImageGalleriesView::thumbnailSize(GalleryKind kind)
{
    return kind == GalleryKind::Vertical ? QSize(60, 90) : QSize(160, 90);
}

void ImageGalleriesView::makeSection(GalleryKind kind)
{
    Section& made = section(kind);
    const SectionLook look = lookOf(kind);
    made.box = new QWidget(this);
    auto* stack = new QVBoxLayout(made.box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(HeadingSpacing);
    stack->addWidget(makeInspectorSectionHeading(QString::fromLatin1(look.symbol), QString::fromLatin1(look.title),
                                                 made.box),
                     0, Qt::AlignLeft);

    auto* scroll = new StripScrollArea(made.box);
    auto* strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    made.row = new QHBoxLayout(strip);
    made.row->setContentsMargins(0, 0, 0, 0);
    made.row->setSpacing(ThumbnailSpacing);
    // The row is as wide as its thumbnails; the scroll area shows what fits.
    made.row->setSizeConstraint(QLayout::SetFixedSize);
    scroll->setWidget(strip);
    scroll->setFixedHeight(thumbnailSize(kind).height());
    stack->addWidget(scroll);

    // The divider sits in the view's column, not in the section box, so rebuild shows and hides it
    // alongside the box.
    made.divider = SheetStyle::divider(this);
    layout()->addWidget(made.box);
    layout()->addWidget(made.divider);
}

void ImageGalleriesView::setRowWidth(int width)
{
    // The scroll area inside each box takes this width, and a row wider than it scrolls.
    for (const Section& each : m_sections) {
        each.box->setFixedWidth(width);
        each.divider->setFixedWidth(width);
    }
}

bool ImageGalleriesView::isSectionShown(GalleryKind kind) const
{
    // isHidden reports the section's own flag, so the answer holds even while the view itself is
    // not on screen.
    return !section(kind).box->isHidden();
}

QList<SmartGalleryImage*> ImageGalleriesView::thumbnails(GalleryKind kind) const
{
    return section(kind).thumbnails;
}

void ImageGalleriesView::watch(Game* game)
{
    // Only one game is followed at a time.
    disconnect(m_gameConnection);
    if (!game)
        return;
    m_gameConnection = connect(game, &Game::changed, this, [this](Game::Field field) {
        switch (field) {
        case Game::Field::CoverURL:
        case Game::Field::VerticalCoverURL:
        case Game::Field::CustomCovers:
        case Game::Field::CustomVerticalCovers:
        // Changes to other fields, such as the title, leave the strips alone.
        case Game::Field::CustomMemories: scheduleRebuild(); break;
        default: break;
        }
    });
}

void ImageGalleriesView::scheduleRebuild()
{
    // Calls made before the queued rebuild runs are folded into it: a delete that changes a list
    // and a cover gives one rebuild.
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    // qOverload picks the rebuild that takes no arguments.
    QMetaObject::invokeMethod(this, qOverload<>(&ImageGalleriesView::rebuild), Qt::QueuedConnection);
}

void ImageGalleriesView::rebuild()
{
    // Cleared first, so a change made during the rebuild schedules another one.
    m_rebuildScheduled = false;
    for (GalleryKind kind : AllGalleryKinds)
        rebuild(kind);
}

void ImageGalleriesView::rebuild(GalleryKind kind)
{
    // Each thumbnail is taken out of the row and filed under its item id. Each new item takes back
    // the thumbnail with its id or gets a new one, and the row is refilled in the new order. With
    // old ids a, b, c and new ids b, d: b is reused with its new item, d is made, and a and c are
    // deleted.
    Section& strip = section(kind);
    strip.items = m_galleries.items(kind);

    QHash<QString, SmartGalleryImage*> previous;
    for (SmartGalleryImage* thumbnail : std::as_const(strip.thumbnails)) {
        strip.row->removeWidget(thumbnail);
        previous.insert(thumbnail->item().id, thumbnail);
    }
    strip.thumbnails.clear();
    for (const MediaGalleryItem& item : std::as_const(strip.items)) {
        SmartGalleryImage* thumbnail = previous.take(item.id);
        if (thumbnail)
            thumbnail->setItem(item);
        else
            thumbnail = makeThumbnail(kind, item);
        // Marks are set again on reused thumbnails because a cover change alters stars and
        // outlines without changing the items.
        thumbnail->setMarks(m_galleries.marks(kind, item.image));
        strip.row->addWidget(thumbnail, 0, Qt::AlignVCenter);
        strip.thumbnails.append(thumbnail);
    }
    qDeleteAll(previous);

    // An empty strip hides both its section and its divider.
    const bool shown = !strip.items.isEmpty();
    strip.box->setVisible(shown);
    strip.divider->setVisible(shown);
}

SmartGalleryImage* ImageGalleriesView::makeThumbnail(GalleryKind kind, const MediaGalleryItem& item)
{
    // Made without a parent; adding it to the row in rebuild places it in the strip.
    auto* thumbnail = new SmartGalleryImage(item, m_galleries.marks(kind, item.image), thumbnailSize(kind));
    // Each action reads the thumbnail's place and picture when it runs: the strip may
    // have been rebuilt since the thumbnail was made.
    connect(thumbnail, &SmartGalleryImage::tapped, this, [this, kind, thumbnail] {
        const Section& strip = section(kind);
        // indexOf gives -1 once the thumbnail has left its strip, and then nothing opens.
        const int position = int(strip.thumbnails.indexOf(thumbnail));
        if (position >= 0)
            m_galleries.openGalleryViewer(strip.items, position, kind == GalleryKind::Vertical);
    });
    connect(thumbnail, &SmartGalleryImage::deleteRequested, this,
            [this, thumbnail] { m_state.deleteCustomMedia(thumbnail->item()); });
    connect(thumbnail, &SmartGalleryImage::setMainRequested, this,
            [this, thumbnail] { m_galleries.chooseGalleryCover(thumbnail->item(), GalleryCover::Main); });
    connect(thumbnail, &SmartGalleryImage::setVerticalRequested, this,
            [this, thumbnail] { m_galleries.chooseGalleryCover(thumbnail->item(), GalleryCover::Vertical); });
    return thumbnail;
}
