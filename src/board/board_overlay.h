#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>

class ColumnFrame;
class ContentViewState;

// Drawn over the whole board, it shows what reaches beyond a column's own rectangle:
// the glow around a column under a dragged card, the bar beside a column where a
// dragged column would land, and the goose that finished columns hold below their
// bottom edge for the goose pop-in. It never takes the mouse.
class BoardOverlay : public QWidget
{
    Q_OBJECT

public:
    // The goose is as tall as this, fitted to the column's width.
    static constexpr int GooseHeight = 500;

    BoardOverlay(ContentViewState& state, QWidget* parent);

    // The columns of the board, in their order.
    void setFrames(const QList<ColumnFrame*>& frames);
    void setGooseImageProvider(std::function<QImage(const QString&)> provider);

    // Repaints what changed: the old and the new feedback, nothing else.
    void refresh();
    // Everything the overlay draws now, in its own coordinates.
    QRegion feedbackRegion() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Goose
    {
        QPixmap image;
        QPixmap shadow;
    };

    QRectF frameRect(const ColumnFrame& frame) const;
    QRectF glowRect(const ColumnFrame& frame) const;
    QRectF barRect(const ColumnFrame& frame) const;
    QRectF gooseRect(const ColumnFrame& frame) const;
    const Goose* goose(const QSizeF& box);
    // Finished columns last, so their feedback lies on top.
    QList<ColumnFrame*> framesInPaintOrder() const;

    ContentViewState& m_state;
    QList<QPointer<ColumnFrame>> m_frames;
    std::function<QImage(const QString&)> m_gooseImage;
    QHash<QString, Goose> m_geese;
    QRegion m_painted;
};
