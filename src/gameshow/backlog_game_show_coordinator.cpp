/*
 * Stacks the show's layers over an opaque black window and wires them to a GameShowFlow, which
 * decides what happens next. The flow's signals drive the view: questionChanged hands the current
 * question to the survey board, and curtainActiveChanged creates or removes the curtain.
 * phaseChanged swaps the survey board for the wheel once the wheel phase begins, and mutedChanged
 * restyles the mute button. The flow starts only on the first show, with the columns that still
 * exist then. Layers are held in QPointer fields that are cleared when a layer goes, and
 * placeLayers restacks them after every change so the two controls stay on top.
 */
#include "gameshow/backlog_game_show_coordinator.h"

#include "gameshow/curtain_transition_view.h"
#include "gameshow/game_show_flow.h"
#include "gameshow/neon_palette.h"
#include "gameshow/survey_board_view.h"
#include "gameshow/wheel_of_destiny.h"
#include "gameshow/wheel_of_destiny_view.h"
#include "model/board_column.h"
#include "model/game.h"
#include "widgets/palette_style.h"
#include "widgets/symbol_button.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QShortcut>

namespace {

// The platform's title text style.
constexpr qreal ControlSymbolSize = 22;
constexpr int ControlPadding = 16;
constexpr qreal MuteGlowRadius = 10;

// Fades `view` from transparent in, or out and then away.
void fadeView(QWidget* view, bool in)
{
    // The effect and the animation are children of the view, so both go with it; setGraphicsEffect
    // replaces any effect the view already had.
    auto* effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(in ? 0 : 1);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(BacklogGameShowCoordinator::FadeMs);
    fade->setStartValue(in ? 0.0 : 1.0);
    fade->setEndValue(in ? 1.0 : 0.0);
    // The view is the connection's context, so if it is destroyed before the fade ends the lambda
    // does not run.
    QObject::connect(fade, &QAbstractAnimation::finished, view, [view, in] {
        // Drawn straight again once it has come in; gone once it has faded out.
        if (in)
            view->setGraphicsEffect(nullptr);
        else
            view->deleteLater();
    });
    // DeleteWhenStopped frees the animation once it finishes.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

BacklogGameShowCoordinator::BacklogGameShowCoordinator(QList<BoardColumn*> columns, GameShowMusic& music,
                                                       WheelSounds& sounds, Clock& clock, QRandomGenerator& random,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_music(music)
    , m_sounds(sounds)
    , m_clock(clock)
    , m_flow(new GameShowFlow(music, sounds, random, this))
    , m_survey(new SurveyBoardView(sounds, clock, random, this))
    , m_close(new SymbolButton(QStringLiteral("xmark.circle.fill"), ControlSymbolSize,
                               [](const QPalette&) { return PaletteStyle::withOpacity(Qt::white, 0.3); }, this))
    , m_mute(new SymbolButton(QStringLiteral("speaker.wave.2.fill"), ControlSymbolSize,
                              [](const QPalette&) { return Neon::cyan(); }, this))
{
    // Kept as QPointer, so a column deleted before the first show is skipped there rather than
    // passed on.
    for (BoardColumn* column : columns)
        m_columns.append(column);
    // paintEvent fills every pixel with black, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_close->setCursor(Qt::PointingHandCursor);
    m_mute->setCursor(Qt::PointingHandCursor);
    // A zero-offset drop shadow serves as a glow; updateMuteButton casts the mute button's effect
    // back to this type, so it must remain the button's effect.
    auto* glow = new QGraphicsDropShadowEffect(m_mute);
    glow->setOffset(0, 0);
    glow->setBlurRadius(2 * MuteGlowRadius);
    m_mute->setGraphicsEffect(glow);
    // Styles the button from the flow's state before the flow has started; showEvent calls it
    // again after starting.
    updateMuteButton();

    // With m_flow as each connection's context, these lambdas stop firing once the flow is
    // destroyed.
    connect(m_close, &QAbstractButton::clicked, m_flow, [this] { m_flow->exitShow(GameShowFlow::CloseFade); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, m_flow, [this] { m_flow->exitShow(GameShowFlow::CloseFade); });
    connect(m_mute, &QAbstractButton::clicked, m_flow, &GameShowFlow::toggleMute);
    connect(m_flow, &GameShowFlow::mutedChanged, this, &BacklogGameShowCoordinator::updateMuteButton);
    connect(m_flow, &GameShowFlow::questionChanged, this, &BacklogGameShowCoordinator::askQuestion);
    connect(m_flow, &GameShowFlow::curtainActiveChanged, this, &BacklogGameShowCoordinator::curtainActiveChanged);
    connect(m_flow, &GameShowFlow::phaseChanged, this, &BacklogGameShowCoordinator::phaseChanged);
    connect(m_flow, &GameShowFlow::exitRequested, this, &BacklogGameShowCoordinator::exitRequested);
    placeLayers();
}

BacklogGameShowCoordinator::~BacklogGameShowCoordinator() = default;

SurveyBoardView* BacklogGameShowCoordinator::surveyBoard() const
{
    return m_survey;
}

WheelOfDestinyView* BacklogGameShowCoordinator::wheel() const
{
    return m_wheel;
}

CurtainTransitionView* BacklogGameShowCoordinator::curtain() const
{
    return m_curtain;
}

void BacklogGameShowCoordinator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show starts the flow; showing the view again after a hide leaves the running
    // show as it is.
    if (m_started)
        return;
    m_started = true;
    QList<BoardColumn*> columns;
    for (const QPointer<BoardColumn>& column : m_columns) {
        if (column)
            columns.append(column);
    }
    m_flow->start(columns);
    updateMuteButton();
}

void BacklogGameShowCoordinator::askQuestion()
{
    // m_survey is null once the wheel phase has begun, so later question changes are dropped.
    if (m_survey)
        m_survey->askQuestion(m_flow->question(), m_flow->options(),
                              [flow = QPointer<GameShowFlow>(m_flow)](const SurveyOption& option) {
                                  if (flow)
                                      flow->answer(option);
                              });
}

void BacklogGameShowCoordinator::curtainActiveChanged(bool active)
{
    // Creating only when none exists keeps a repeated true from stacking a second curtain; its two
    // actions call into the flow at curtain-down and at completion.
    if (active && !m_curtain) {
        m_curtain = new CurtainTransitionView({QStringLiteral("CALCULATING FATE"),
                                               QStringLiteral("SPINNING UP FATE ENGINE..."),
                                               [flow = m_flow] { flow->enterWheelPhase(); },
                                               [flow = m_flow] { flow->endCurtain(); }},
                                              m_clock, this);
        // Placed before it is shown so it opens full-size on top; the curtain's own showEvent
        // starts its drop.
        placeLayers();
        m_curtain->show();
    } else if (!active && m_curtain) {
        // Hidden at once and deleted on the event loop; clearing the field right away takes it out
        // of placeLayers.
        m_curtain->hide();
        m_curtain->deleteLater();
        m_curtain = nullptr;
    }
}

void BacklogGameShowCoordinator::phaseChanged()
{
    // Runs once: only on entering the wheel phase, and not if a wheel already exists.
    if (m_flow->phase() != GameShowPhase::Wheel || m_wheel)
        return;
    m_wheel = new WheelOfDestinyView(m_flow->wheelContenders(), m_music, m_sounds, m_flow->random(), m_clock, this);
    // Accept hands over to the flow's acceptDestiny; reject ends the show with the wheel's exit
    // fade.
    connect(&m_wheel->wheel(), &WheelOfDestiny::accepted, m_flow, &GameShowFlow::acceptDestiny);
    connect(&m_wheel->wheel(), &WheelOfDestiny::rejected, m_flow,
            [flow = m_flow] { flow->exitShow(GameShowFlow::WheelExitFade); });
    // Placed while the survey is still held, so the wheel is raised above it.
    placeLayers();
    m_wheel->show();
    fadeView(m_wheel, true);
    // The survey fades out and then deletes itself; dropping the pointer now keeps placeLayers and
    // askQuestion away from it while it fades.
    if (m_survey) {
        fadeView(m_survey, false);
        m_survey = nullptr;
    }
}

void BacklogGameShowCoordinator::updateMuteButton()
{
    // Symbol, tint and glow all follow the flow; muted makes the glow transparent rather than
    // removing the effect, which the cast below needs.
    const bool muted = m_flow->isMuted();
    m_mute->setSymbol(muted ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill"));
    m_mute->setTint([muted](const QPalette&) {
        return muted ? PaletteStyle::withOpacity(Qt::white, 0.5) : Neon::cyan();
    });
    static_cast<QGraphicsDropShadowEffect*>(m_mute->graphicsEffect())
        ->setColor(muted ? QColor(Qt::transparent) : Neon::cyan());
}

void BacklogGameShowCoordinator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLayers();
}

// Back to front: the survey board, the wheel, the curtain, then the two controls.
void BacklogGameShowCoordinator::placeLayers()
{
    // Each present layer is made full-size and raised in turn, so later entries end up above
    // earlier ones; absent layers are null and skipped.
    for (QWidget* layer : {static_cast<QWidget*>(m_survey.data()), static_cast<QWidget*>(m_wheel.data()),
                           static_cast<QWidget*>(m_curtain.data())}) {
        if (layer) {
            layer->setGeometry(rect());
            layer->raise();
        }
    }
    m_close->move(ControlPadding, ControlPadding);
    // Pinned to the right edge by its own width: in a window 800 wide, a button 30 wide lands at x
    // 754.
    m_mute->move(width() - ControlPadding - m_mute->width(), ControlPadding);
    m_close->raise();
    m_mute->raise();
}

void BacklogGameShowCoordinator::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
