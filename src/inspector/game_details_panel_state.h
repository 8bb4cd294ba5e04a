#pragma once

#include "inspector/custom_media_type.h"
#include "inspector/inspector_services.h"
#include "inspector/media_store.h"
#include "model/game.h"
#include "services/service_records.h"
#include "widgets/timed_steps.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class ContentViewState;
class ModelContext;

// The state and actions of one inspector panel, without its widgets: the game it shows,
// the flags of its confirmation and sheets, the refresh flag, the web pictures of its
// galleries, the full-size viewer's images, and the width setting. The window's
// selection and insights flags are written through the window's state; every edit goes
// straight into the game. Main thread only.
class GameDetailsPanelState : public QObject
{
    Q_OBJECT

public:
    // `undoManager` names the undo steps; none leaves them unnamed (the changes are
    // recorded all the same). `typingClock` times the pause that ends a burst of typing in
    // the panel's text editors.
    GameDetailsPanelState(Game* game, ContentViewState& window, ModelContext* undoManager, MediaStore media,
                          InspectorServices services, Clock& typingClock = Clock::system(), QObject* parent = nullptr);
    ~GameDetailsPanelState() override;

    Game* game() const { return m_game; }
    // Shows another game: the per-game state starts afresh and its web pictures load;
    // everything else (width, sheet flags, a running refresh) carries over.
    void setGame(Game* game);

    ContentViewState& window() const { return m_window; }
    ModelContext* undoManager() const { return m_undoManager; }
    const MediaStore& mediaStore() const { return m_media; }
    const InspectorServices& services() const { return m_services; }
    Clock& typingClock() const { return m_typingClock; }
    // Names the undo step being recorded; nothing without an undo manager.
    void nameUndoAction(const QString& name) const;

    // The panel came on screen or left it: the gallery load starts, or what it would
    // still assign is dropped.
    void appear();
    void disappear();

    bool isRefreshing() const { return m_isRefreshing; }
    bool isShowingRefreshConfirmation() const { return m_isShowingRefreshConfirmation; }
    void setShowingRefreshConfirmation(bool value);
    bool isShowingFixMatchSheet() const { return m_isShowingFixMatchSheet; }
    void setShowingFixMatchSheet(bool value);
    bool isEditingAboutGame() const { return m_isEditingAboutGame; }
    void setEditingAboutGame(bool value);
    bool isEditingPersonalNotes() const { return m_isEditingPersonalNotes; }
    void setEditingPersonalNotes(bool value);

    // The game's web screenshots and IGDB covers and artworks.
    const QList<RAWGScreenshot>& screenshots() const { return m_screenshots; }
    const QStringList& igdbCovers() const { return m_igdbCovers; }

    // The full-size viewer, open while an index is set.
    const QStringList& activeGalleryImages() const { return m_activeGalleryImages; }
    std::optional<int> selectedGalleryIndex() const { return m_selectedGalleryIndex; }
    bool isGalleryVertical() const { return m_isGalleryVertical; }
    void openGalleryViewer(const QStringList& images, int index, bool vertical);
    void setSelectedGalleryIndex(std::optional<int> index);

    // The panel's width in points, stored for the whole application; the rows are
    // `rowWidth` wide.
    double savedPresetWidth() const { return m_savedPresetWidth; }
    void setSavedPresetWidth(double width);
    double rowWidth() const;

    // Fetches the screenshots and IGDB pictures of `target` anew; they are assigned only
    // while the panel still exists, shows that game and has started no newer load.
    QCoro::Task<> loadGalleryMedia(QPointer<Game> target);

    // The header's actions.
    void goBackToInsights();
    void closePanel();
    // Starts the metadata refresh of the shown game on its own: it goes on when the
    // panel closes or shows another game.
    void startRefresh();
    QCoro::Task<> refreshMetadata();
    // Deletes the game as one undo step named "Delete Game", without asking.
    void deleteGame();

    // Cover choices from the galleries and the viewer: the text is stored as it is
    // (the callers append the cover marker) and the cover locked; the chosen web
    // picture moves to the front of its list.
    void applyMainCover(const QString& url);
    void applyVerticalCover(const QString& url);
    void setMainCover(const QString& url);
    void setVerticalCover(const QString& url);

    // Removes a user's image from the game (every entry and the cover it is); its file
    // goes at the session's end, unless a game uses it then (MediaStore::detachMediaFile).
    void deleteCustomMedia(const MediaGalleryItem& item);
    void removeCustomMediaReferences(const MediaGalleryItem& item, const QString& path);

Q_SIGNALS:
    void gameChanged(Game* game);
    void isRefreshingChanged(bool value);
    // A refresh got nothing from any service; `message` says so and why.
    void refreshGotNothing(const QString& message);
    void isShowingRefreshConfirmationChanged(bool value);
    void isShowingFixMatchSheetChanged(bool value);
    void isEditingAboutGameChanged(bool value);
    void isEditingPersonalNotesChanged(bool value);
    void screenshotsChanged();
    void igdbCoversChanged();
    void galleryViewerChanged();
    void savedPresetWidthChanged(double width);

private:
    void handleGameChange();
    void startGalleryLoad();
    void setRefreshing(bool value);
    void setScreenshots(QList<RAWGScreenshot> screenshots);
    void setIgdbCovers(QStringList covers);
    // The text a stored cover reference is matched by: resolved, unmarked, trimmed.
    QString storedComparisonForm(const QString& stored) const;

    QPointer<Game> m_game;
    ContentViewState& m_window;
    ModelContext* m_undoManager;
    MediaStore m_media;
    InspectorServices m_services;
    Clock& m_typingClock;

    bool m_isRefreshing = false;
    bool m_isShowingRefreshConfirmation = false;
    bool m_isShowingFixMatchSheet = false;
    bool m_isEditingAboutGame = false;
    bool m_isEditingPersonalNotes = false;
    QList<RAWGScreenshot> m_screenshots;
    QStringList m_igdbCovers;
    QStringList m_activeGalleryImages;
    std::optional<int> m_selectedGalleryIndex;
    bool m_isGalleryVertical = false;
    double m_savedPresetWidth;
    // Each gallery load takes the next number; a load whose number is no longer the
    // latest was cancelled.
    quint64 m_galleryLoad = 0;
};
