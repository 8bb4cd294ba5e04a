#pragma once

#include <QAbstractButton>
#include <QImage>

// The survey board's BACK and NEXT: a bold black title after its symbol on a yellow
// rounded plate with a yellow glow, shrinking a little while pressed. The widget leaves
// room around the plate for the glow; only the plate takes clicks.
class FeudControlButton : public QAbstractButton
{
    Q_OBJECT

public:
    FeudControlButton(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    // The room around the plate.
    static constexpr qreal GlowMargin = 10;

    QSize sizeHint() const override;
    QRectF plateRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QFont labelFont() const;
    QImage picture(qreal ratio) const;

    QString m_symbol;
    QImage m_picture;
};
