#pragma once

#include <QImage>
#include <QWidget>

class QPropertyAnimation;
template <class T> class QFutureWatcher;

// Blurs a widget by laying a blurred picture of it over it, fading in and out. Qt's
// graphics effects don't blur a tree of child widgets reliably, and the picture is made
// once rather than on every repaint. Meant for a view that stays still underneath, as
// the window does while the geese march over it.
//
// Covering, the veil starts as a copy of what the window shows there, taken from the
// window's pixels without painting any widget, and it is opaque from its first frame on:
// what lies beneath is not painted again while the veil and the layers in front of it
// fade. The copy is reduced to a fraction of its size (a blur leaves no detail that the
// full size would show), blurred and enlarged back on a worker, and the blur fades in
// over the copy once it is done.
class BlurVeil : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal strength READ strength WRITE setStrength)

public:
    // The picture is blurred at this fraction of the source's size in points.
    static constexpr qreal PictureScale = 1.0 / 3;

    BlurVeil(qreal radius, int fadeMs, QWidget* parent);

    // Lays itself over the whole of `source`, as its child in front of its other children,
    // takes a picture of what lies beneath there, and fades the blur in once the picture
    // is blurred. Called again while it covers (the source took a new size), it paints the
    // widgets beneath into a small picture, since the window's pixels now show the veil.
    void cover(QWidget* source);
    // Fades the blur out, then hides.
    void uncover();
    // Makes the memory for the copy of `source` on a worker, ahead of the next cover: on
    // some systems fresh memory is slow to write the first time, and the copy is the one
    // part of covering on the UI thread. The memory is kept from one cover to the next.
    void prepare(const QWidget& source);

    // The blur radius reached: from 0 to the full radius.
    qreal radius() const { return m_strength * m_radius; }
    // 0: no blur, 1: the full radius.
    qreal strength() const { return m_strength; }
    void setStrength(qreal strength);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fadeTo(qreal strength);
    void pictureBlurred();
    void groundPrepared();
    void updateOpaqueness();

    qreal m_radius;
    qreal m_strength = 0;
    // What the window showed beneath as the veil came, at the window's pixels: drawn under
    // the blur while it covers from the start.
    QImage m_ground;
    bool m_onGround = false;
    // The size in pixels the next cover's copy is wanted at.
    QSize m_groundSize;
    // An image, not a pixmap: made on a worker, it is drawn as it is, without a copy.
    QImage m_picture;
    QPropertyAnimation* m_fade;
    QFutureWatcher<QImage>* m_blurring;
    QFutureWatcher<QImage>* m_preparing;
};

// What lies beneath `veil` in its parent, drawn at `scale` of its size in points: the
// parent's background and the children stacked below the veil; the veil itself and what
// stands in front of it are left out.
QImage pictureBeneath(const QWidget& veil, qreal scale);

// Copies what the window shows in the place of `widget` now, at the window's pixels, from
// the pixels it last painted, into `picture` (opaque; its memory is reused when it has the
// size). False, leaving `picture` as it was, where the window keeps no such pixels: not
// shown, or painted by other means than into an image.
bool copyShownPixels(const QWidget& widget, QImage& picture);

// `picture` blurred with a Gaussian reaching `radius` of its pixels, over the colour, and
// enlarged to `size` pixels. Safe on any thread.
QImage blurredPicture(const QImage& picture, qreal radius, const QColor& background, const QSize& size);
