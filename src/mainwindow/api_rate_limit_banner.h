#pragma once

#include <QWidget>

class APIMonitor;
class QAbstractButton;
class QGraphicsOpacityEffect;
class QLabel;
class SpringAnimation;

// The red warning box that tells the user a web service refuses or limits requests. It
// follows the monitor's warning: it slides down from the top edge and fades in when a
// warning is set, shows a newer warning in place, and leaves the same way once the
// warning is cleared, which its close button does. Without a warning it is hidden.
//
// It is an overlay: the window places it over its content, across the whole width at
// the top, at the height it asks for (`heightForWidth`, 0 without a warning); it asks
// again through `updateGeometry` whenever that height changes.
class APIRateLimitBanner : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal revealProgress READ revealProgress WRITE setRevealProgress)

public:
    explicit APIRateLimitBanner(APIMonitor& monitor, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The text shown (the last warning while the banner leaves).
    QString text() const;

    // 0 hidden above the top edge and transparent, 1 in place; a spring overshoots a little.
    qreal revealProgress() const { return m_revealProgress; }
    void setRevealProgress(qreal progress);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void followWarning();
    void revealFinished();
    void placeBox();

    APIMonitor& m_monitor;
    QWidget* m_box;
    QLabel* m_text;
    QAbstractButton* m_closeButton;
    QGraphicsOpacityEffect* m_fade;
    SpringAnimation* m_reveal;
    qreal m_revealProgress = 0;
    // The banner comes in or stays for a warning.
    bool m_isShowingWarning = false;
    // It takes its place: a warning is shown, or the banner is still leaving.
    bool m_isPresent = false;
};
