#pragma once

#include <QAbstractButton>
#include <QImage>

// The survey board's BACK and NEXT: a bold black title after its symbol on a yellow
// rounded plate with a yellow glow, shrinking a little while pressed. The widget leaves
// room around the plate for the glow; only the plate takes clicks. On a stage drawn
// shrunk it shrinks with it, by its scale.
class FeudControlButton : public QAbstractButton
{
    Q_OBJECT

public:
    FeudControlButton(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    // The room around the plate.
    static constexpr qreal GlowMargin = 10;

    void setScale(qreal scale);
    // Its size at its full scale, the glow's room included, in points.
    QSizeF fullSize() const;
    QSize sizeHint() const override;
    // The plate in its own coordinates.
    QRectF plateRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QFont labelFont() const;
    QImage picture(qreal ratio) const;

    // The plate at full scale, in points.
    QRectF fullPlate() const;

    QString m_symbol;
    QImage m_picture;
    qreal m_scale = 1;
};
