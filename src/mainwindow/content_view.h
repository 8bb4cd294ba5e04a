#pragma once

#include "mainwindow/custom_media_resolver.h"
#include "mainwindow/detail_view.h"
#include "mainwindow/game_show_sequence.h"
#include "mainwindow/key_monitor.h"
#include "mainwindow/marching_goose.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class BlurVeil;
class ContentViewState;
class Game;
class MarchingGeeseLayer;
class NoticeHost;
class QSplitter;
class SidebarView;
class StartupTasks;

// The main window's content. At the top, the bar of notices that take their room (the
// warning that the library can't be saved, which stays until a save succeeds and so must
// hide nothing); below it the layers, back to front: the split view of the sidebar and
// the detail (hidden while the game show runs), the game show, the closing curtain, the
// opening curtain, and the notices laid over their top (the rate-limit banner, which the
// user closes). The geese march over the whole window, toolbar and menus too, on a dark
// layer in front of the window blurred. While the show or the march runs, the split view
// takes no clicks or keys. Each time it is shown it runs the start-up tasks; when hidden
// it removes the key monitor.
//
// The views of other parts of the program plug in through the setters; until they do,
// the board and the grid are empty placeholders, the inspector, game show and curtains
// are absent, no geese march, no key monitor is installed and media texts resolve as
// without a media folder.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    using InspectorFactory = DetailView::InspectorFactory;
    // Makes the game show; it calls `exitAction` once at its end, with the chosen game
    // or none.
    using GameShowFactory = std::function<QWidget*(ContentViewState& state, std::function<void(Game*)> exitAction)>;
    using CurtainFactory = std::function<QWidget*(const CurtainSpec& curtain)>;
    // Makes the view of one marching goose, which crosses an area `windowWidth` wide.
    using GooseViewFactory = std::function<QWidget*(const MarchingGoose& goose, double windowWidth)>;

    static constexpr qreal KonamiBlurRadius = 12;
    static constexpr int KonamiBlurMs = 500;

    // The documents sweep works in `documentsFolder`.
    ContentView(ContentViewState& state, const QString& documentsFolder, QWidget* parent = nullptr);
    ~ContentView() override;

    void setBoardView(QWidget* view);
    void setCollectionView(QWidget* view);
    void setInspectorFactory(InspectorFactory factory);
    void setGameShowFactory(GameShowFactory factory) { m_gameShowFactory = std::move(factory); }
    void setCurtainFactory(CurtainFactory factory) { m_curtainFactory = std::move(factory); }
    void setGooseViewFactory(GooseViewFactory factory) { m_gooseViewFactory = std::move(factory); }
    void setCustomMediaResolver(CustomMediaResolver resolve);
    void setKeyMonitorInstaller(KeyMonitorInstaller install);

    ContentViewState& state() const { return m_state; }
    StartupTasks& startupTasks() const { return *m_startup; }
    GameShowSequence& gameShowSequence() { return m_gameShow; }
    QSplitter* splitView() const { return m_splitView; }
    SidebarView* sidebar() const { return m_sidebar; }
    DetailView* detail() const { return m_detail; }
    // Notices that take their room above the layers, and notices laid over the layers.
    NoticeHost* noticeBar() const { return m_noticeBar; }
    NoticeHost* noticeHost() const { return m_noticeHost; }
    MarchingGeeseLayer* geeseLayer() const;
    BlurVeil* blurVeil() const;
    // The layers' views while they are present.
    QWidget* gameShowView() const { return m_gameShowView; }
    QWidget* introCurtain() const { return m_introCurtain; }
    QWidget* exitCurtain() const { return m_exitCurtain; }

    // Ends the march of the geese.
    void endKonamiShow();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateGameShow();
    void updateCurtain(QPointer<QWidget>& curtain, bool present, const CurtainSpec& spec);
    void updateGeese();
    void coverWindow();
    // In Fun Mode, has the veil make the memory for its copy of the window ahead.
    void prepareMarch();
    void updateFlock();
    void updateCommands(bool showRunning);
    // Where the layers lie: all of the content below the bar of notices.
    QRect layerArea() const;
    void placeLayers();
    void placeLayer(QWidget* layer);
    void restack();

    ContentViewState& m_state;
    StartupTasks* m_startup;
    GameShowSequence m_gameShow;
    GameShowFactory m_gameShowFactory;
    CurtainFactory m_curtainFactory;
    GooseViewFactory m_gooseViewFactory;

    QSplitter* m_splitView;
    SidebarView* m_sidebar;
    DetailView* m_detail;
    // Over the window while the geese march; they go with the content all the same.
    QPointer<BlurVeil> m_blurVeil;
    QPointer<MarchingGeeseLayer> m_geeseLayer;
    QPointer<QWidget> m_marchHost;
    QPointer<QWidget> m_gameShowView;
    QPointer<QWidget> m_exitCurtain;
    QPointer<QWidget> m_introCurtain;
    NoticeHost* m_noticeBar;
    NoticeHost* m_noticeHost;
    // Waits for the frame after which the start-up tasks finish.
    QPointer<QObject> m_firstFrameWatch;
};
