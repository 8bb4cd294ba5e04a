#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// The frames of a view that draws itself from a clock: repaints it at the display's pace
// while it is visible and, when `isAnimating` is given, only while that says something
// moves. A view whose motion starts calls `wake`.
class FrameTicker : public QObject
{
    Q_OBJECT

public:
    static constexpr int FrameMs = 16;

    explicit FrameTicker(QWidget* view, std::function<bool()> isAnimating = {});

    // Resumes the frames if the view is visible.
    void wake();
    bool isTicking() const { return m_timer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QWidget* m_view;
    std::function<bool()> m_isAnimating;
    QTimer m_timer;
};
