#pragma once

#include "gameshow/neon_picture.h"
#include "gameshow/stage_fit.h"
#include "gameshow/wheel_stage.h"
#include "gameshow/winner_card.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/timed_steps.h"

#include <QImage>
#include <QRandomGenerator>
#include <QWidget>

#include <optional>

class FrameTicker;
class Game;
class GameShowMusic;
class WheelOfDestiny;
class WheelSounds;

// The last stage of the show, over the whole window: on a deep violet stage with two
// soft pools of light and a turning vortex, the eight-slot wheel with its ring, its
// lights and its pointer, and "SPIN" in the bottom right corner. A spin turns the wheel
// for six seconds; then the winner card comes up over a spiralling burst of light. The
// vortex and the burst move with the clock while the view is on screen.
//
// The card loads the winning game's cover on its own, past the shared picture cache
// but under the same rules: web addresses, or files in the application's own folders.
//
// A window too small for the scene (WheelStage::NeededRoom) shows all of it shrunk as
// one picture (StageFit), and clicks land where the controls are seen.
class WheelOfDestinyView : public QWidget
{
    Q_OBJECT

public:
    WheelOfDestinyView(const QList<Game*>& contenders, GameShowMusic& music, WheelSounds& sounds,
                       QRandomGenerator& random, Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~WheelOfDestinyView() override;

    WheelOfDestiny& wheel() const { return *m_wheel; }
    StageFit stageFit() const { return StageFit(size(), WheelStage::NeededRoom); }
    // Where "SPIN" takes clicks, in the view; empty while it is away.
    QRectF spinButtonRect() const;
    // The winner card while a result is shown, laid out in the stage's points.
    const WinnerCard* card() const { return m_card ? &*m_card : nullptr; }
    // The loaded cover of the winning game; null while there is none.
    QImage cover() const { return m_cover; }
    FrameTicker* frames() const { return m_frames; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Control { Spin, Primary, Reject };

    struct Pictures
    {
        qreal devicePixelRatio = 0;
        qreal titleMinimumScale = 0;
        QImage slices;
        QImage lights;
        NeonPicture floorPool;
        NeonPicture floorRim;
        NeonPicture ring;
        NeonPicture disc;
        NeonPicture hub;
        NeonPicture pointer;
        NeonPicture spinButton;
    };

    void preparePictures(qreal ratio, const StageFit& fit);
    void stateChanged();
    void rebuildCard();
    void coverArrived(const QString& key, const QImage& image);
    std::optional<Control> controlAt(const QPointF& point) const;
    void paintWheel(QPainter& painter, const WheelStage::Layout& layout);
    // `ground`: the stage's points out to the last device pixels (StageFit::pixelCover).
    void paintWinner(QPainter& painter, const QSizeF& stage, const QRectF& ground);

    WheelOfDestiny* m_wheel;
    FrameTicker* m_frames;
    BrindleImageCache m_covers;
    Pictures m_pictures;
    QImage m_backdrop;
    QImage m_vortexLayer;
    std::optional<WinnerCard> m_card;
    std::optional<QString> m_coverKey;
    QImage m_cover;
    std::optional<Control> m_pressed;
};
