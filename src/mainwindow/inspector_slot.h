#pragma once

#include <QPointer>
#include <QWidget>

class SlidingPicture;
class SpringAnimation;

// The trailing part of the detail: a divider and the inspector, which slides in from
// the trailing edge and out to it. Coming in, the slot takes the inspector's width at
// once; only its content moves. Going out, it gives its width back at once, so the
// board paints whole in the frame the inspector leaves, and a picture of the inspector
// slides out over the board.
class InspectorSlot : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal reveal READ reveal WRITE setReveal)

public:
    explicit InspectorSlot(QWidget* parent);

    // Shows `inspector` (taking ownership) in place of the current one; slides in when
    // the slot was hidden.
    void present(QWidget* inspector);
    // Slides out, then hides the slot and deletes the inspector.
    void dismiss();

    QWidget* inspector() const { return m_inspector; }
    // What the slot is heading for, also while it slides.
    bool isPresented() const { return m_presented; }
    // Whether the picture of the inspector still slides out.
    bool isLeaving() const;

    // How far the content has slid in: 0 out, 1 in.
    qreal reveal() const { return m_reveal; }
    void setReveal(qreal reveal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeContent();
    void finishSlide();
    void discardInspector();

    QWidget* m_content;
    SlidingPicture* m_leaving;
    QPointer<QWidget> m_inspector;
    SpringAnimation* m_slide;
    qreal m_reveal = 0;
    bool m_presented = false;
};
