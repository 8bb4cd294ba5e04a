#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// Blurs a widget by laying a blurred picture of it over it, fading in and out. Qt's
// graphics effects don't blur a tree of child widgets reliably, and the picture is made
// once rather than on every repaint. Meant for a view that stays still underneath, as
// the window does while the geese march over it.
class BlurVeil : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal strength READ strength WRITE setStrength)

public:
    BlurVeil(qreal radius, int fadeMs, QWidget* parent);

    // Takes a picture of `source` (placed over it) and fades the blur in. Called again,
    // takes a new picture.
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

    qreal m_radius;
    qreal m_strength = 0;
    QPixmap m_picture;
    QPropertyAnimation* m_fade;
};

// `source` blurred with a Gaussian of the radius, over the colour, at the source's
// device pixel ratio.
QPixmap blurredPixmap(const QPixmap& source, qreal radius, const QColor& background);
