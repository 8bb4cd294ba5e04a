#pragma once

#include <QScrollBar>

class QAbstractScrollArea;

// A thin vertical scroll bar laid over the right edge of a scroll area's content, in
// place of the area's own, so the content keeps its whole width: a narrow board column
// keeps its cards' text room. It follows the area's scrolling both ways and shows only
// while there is something to scroll.
class OverlayScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int Thickness = 6;

    // Hides the area's own vertical scroll bar and lays a thin one over it; the area owns it.
    static OverlayScrollBar* install(QAbstractScrollArea& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayScrollBar(QAbstractScrollArea& area);
    void follow();
    void place();

    // The area's pieces, never the area itself: the area is half destroyed while its
    // children go, and they still send signals and events meanwhile. Both are made with
    // the area, before this bar, so they go first, and with them every call to it.
    QWidget& m_viewport;
    QScrollBar& m_own;
};
