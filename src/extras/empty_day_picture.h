#pragma once

#include <QPixmap>
#include <QWidget>

// The "hex" picture that keeps an empty day company, on a soft purple-to-blue glow. It
// takes no clicks: whatever lies under it stays usable.
class EmptyDayPicture : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PictureHeight = 140;
    // Room around the picture for its glow.
    static constexpr int GlowRoom = 48;

    explicit EmptyDayPicture(QWidget* parent = nullptr);

    // The picture's own frame within the widget.
    QRect pictureFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap glow(qreal devicePixelRatio);

    QSizeF m_pictureSize;
    QPixmap m_glow;
};
