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
// Only the picture is taken on the UI thread, and at a fraction of the size: a blur
// leaves no detail that the full size would show. The blur and the enlarging back to
// the window's pixels run on a worker, and the veil fades in once they are done.
class BlurVeil : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal strength READ strength WRITE setStrength)

public:
    // The picture is taken at this fraction of the source's size in points.
    static constexpr qreal PictureScale = 1.0 / 3;

    BlurVeil(qreal radius, int fadeMs, QWidget* parent);

    // Lays itself over the whole of `source`, as its child in front of its other children,
    // takes a picture of what lies beneath there, and fades the blur in once the picture
    // is blurred. Called again, takes a new picture.
    void cover(QWidget* source);
    // Fades the blur out, then hides.
    void uncover();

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

    qreal m_radius;
    qreal m_strength = 0;
    // An image, not a pixmap: made on a worker, it is drawn as it is, without a copy.
    QImage m_picture;
    QPropertyAnimation* m_fade;
    QFutureWatcher<QImage>* m_blurring;
};

// What lies beneath `veil` in its parent, drawn at `scale` of its size in points: the
// parent's background and the children stacked below the veil; the veil itself and what
// stands in front of it are left out.
QImage pictureBeneath(const QWidget& veil, qreal scale);

// `picture` blurred with a Gaussian reaching `radius` of its pixels, over the colour, and
// enlarged to `size` pixels. Safe on any thread.
QImage blurredPicture(const QImage& picture, qreal radius, const QColor& background, const QSize& size);
