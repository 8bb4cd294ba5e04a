#pragma once

#include "insights/timeline_strip.h"
#include "insightsview/wave_ribbon_view.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

class BrindleImageCache;
class Game;
class HorizontalWheelFilter;
class TimelineNodeView;

// The release timeline's line, scrolled sideways (and up and down in a view lower than
// the line): its viewport paints only what is in view (the ribbon, the axis line and the
// nodes), so no widget is as wide as the line.
// A click on a game's cover or title, and a right click on its cover, are announced;
// launches take no clicks. The ribbon's dots move while the line is visible.
class TimelineScrollArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Frames of the ribbon's animation.
    static constexpr int FrameIntervalMs = 16;

    explicit TimelineScrollArea(BrindleImageCache& cache, QWidget* parent = nullptr);
    ~TimelineScrollArea() override;

    // The items to show; the scroll position stays where it was, within the new line.
    void setStrip(TimelineStrip strip);
    const TimelineStrip& strip() const { return m_strip; }

    // The time the dots are drawn at (ribbonTime); the clock by default.
    void setRibbonTime(std::function<double()> time) { m_ribbonTime = std::move(time); }
    bool isAnimating() const { return m_frames.isActive(); }

    // What lies under a point of the viewport: a game's cover card or title, or nothing.
    struct Hit
    {
        enum class Part { Nothing, Cover, Title };
        Part part = Part::Nothing;
        Game* game = nullptr;
    };
    Hit hitAt(const QPoint& viewportPoint) const;
    // Where a node's cover card and title lie on the viewport (off it when scrolled away).
    QRect coverRect(int index) const;
    QRect titleRect(int index) const;
    // Scrolls the node into the middle of the view.
    void scrollToNode(int index);

Q_SIGNALS:
    void gameClicked(Game* game);
    void coverMenuRequested(Game* game, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    TimelineNodeView nodeView() const;
    qreal rowTop() const;
    qreal scrollX() const;
    QPixmap coverFor(const Game& game);
    void updateScrollRange();
    void onImageLoaded(const QString& key);
    void onImageFailed(const QString& key);

    BrindleImageCache& m_cache;
    TimelineStrip m_strip;
    PS3WaveRibbonView m_ribbon;
    std::function<double()> m_ribbonTime;
    QTimer m_frames;
    HorizontalWheelFilter* m_wheelFilter;
    // Cover pictures asked for and not there yet, and those that failed (by cache key):
    // a failed one shows the placeholder until the line is built again.
    QSet<QString> m_waiting;
    QSet<QString> m_failed;
    QPointer<Game> m_pressed;
};
