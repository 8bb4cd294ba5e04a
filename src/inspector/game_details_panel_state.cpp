/*
 * Holds the per-game state of the inspector panel and carries out its header, refresh, cover and
 * media actions. Every edit goes straight into the game, and the window's selection goes through
 * ContentViewState. Gallery pictures come from loadGalleryMedia, which clears both lists and runs
 * the screenshot and IGDB requests together. It assigns their answers only if no newer load, game
 * change or disappear has bumped m_galleryLoad in the meantime. setGame and appear start a load,
 * while disappear only bumps the counter. Deleting custom media strips every reference to the file
 * before it is detached.
 */
#include "inspector/game_details_panel_state.h"

#include "inspector/inspector_preset.h"
#include "inspector/undo_naming.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/metadata_refresher.h"
#include "model/game.h"
#include "store/model_context.h"

#include <limits>

namespace {

// Moves the first entry whose form is `key` to the front; the rest keep their order.
template <class List, class Form>
bool moveFirstMatchToFront(List& list, const QString& key, Form form)
{
    // Scans from the front, so only the first match moves: with key "b" on [a, b, b] the list
    // becomes [b, a, b] and the result is true.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (form(list.at(i)) == key) {
            list.move(i, 0);
            // Reports whether the order changed, so a match already at index 0 gives false and the
            // caller emits nothing.
            return i != 0;
        }
    }
    return false;
}

// The IGDB id of a game linked to IGDB, whose service id is the negated IGDB id.
std::optional<qint64> igdbIDOf(std::optional<qint64> serviceID)
{
    // Only a negative id is linked to IGDB. The minimum qint64 is left out because negating it
    // would overflow. For example, -1942 gives 1942, while 5 or nullopt give nullopt.
    if (!serviceID || *serviceID >= 0 || *serviceID == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -*serviceID;
}

} // namespace

GameDetailsPanelState::GameDetailsPanelState(Game* game, ContentViewState& window, ModelContext* undoManager,
                                             MediaStore media, InspectorServices services, Clock& typingClock,
                                             QObject* parent)
    : QObject(parent)
    , m_game(game)
    , m_window(window)
    , m_undoManager(undoManager)
    , m_media(std::move(media))
    , m_services(std::move(services))
    , m_typingClock(typingClock)
    , m_savedPresetWidth(readSavedInspectorPresetWidth())
{
}

GameDetailsPanelState::~GameDetailsPanelState() = default;

void GameDetailsPanelState::setGame(Game* game)
{
    // The same game again does nothing: there is no reload and no viewer reset.
    if (game == m_game)
        return;
    m_game = game;
    // The old game's pictures and viewer are cleared before gameChanged goes out, so listeners
    // never see the new game with the previous galleries.
    handleGameChange();
    Q_EMIT gameChanged(game);
    startGalleryLoad();
}

void GameDetailsPanelState::handleGameChange()
{
    setScreenshots({});
    setIgdbCovers({});
    // The full-size viewer closes, because clearing the index makes it not open; one
    // galleryViewerChanged covers images and index.
    m_activeGalleryImages.clear();
    m_selectedGalleryIndex.reset();
    Q_EMIT galleryViewerChanged();
}

void GameDetailsPanelState::nameUndoAction(const QString& name) const
{
    ::nameUndoAction(m_undoManager, name);
}

void GameDetailsPanelState::appear()
{
    startGalleryLoad();
}

void GameDetailsPanelState::disappear()
{
    // Only the counter moves, so a running load becomes stale and drops its answers; the shown
    // lists stay as they are.
    ++m_galleryLoad;
}

void GameDetailsPanelState::startGalleryLoad()
{
    // The task is not awaited: the load goes on by itself and checks its own number when its
    // requests return.
    loadGalleryMedia(m_game);
}

QCoro::Task<> GameDetailsPanelState::loadGalleryMedia(QPointer<Game> target)
{
    // The number is taken before any await, so any later load, setGame or disappear makes this one
    // stale.
    const quint64 load = ++m_galleryLoad;
    setScreenshots({});
    setIgdbCovers({});
    // With the game already destroyed, or no game at all, both lists simply stay empty.
    if (!target)
        co_return;
    const std::optional<qint64> serviceID = target->rawgID();
    // Guards `this`, which may be destroyed while the requests are awaited.
    QPointer<GameDetailsPanelState> self(this);

    // Both requests run at once.
    std::optional<QCoro::Task<std::optional<QList<RAWGScreenshot>>>> screenshotsRequest;
    if (serviceID)
        screenshotsRequest = m_services.fetchScreenshots(*serviceID);
    // Created before the first co_await, so both requests are already under way. Screenshots are
    // asked for only with a service id, and the IGDB id goes along only when that id is negative.
    QCoro::Task<QStringList> imagesRequest = m_services.fetchIGDBImages(target->title(), igdbIDOf(serviceID));
    std::optional<QList<RAWGScreenshot>> screenshots;
    if (screenshotsRequest)
        screenshots = co_await *screenshotsRequest;
    QStringList images = co_await imagesRequest;

    // Assigns only if the state still exists, this is still the latest load, and the target still
    // exists and is still shown; otherwise the cleared lists stay.
    if (!self || load != m_galleryLoad || !target || m_game != target)
        co_return;
    // A failed screenshot request (nullopt) shows as an empty list.
    setScreenshots(screenshots.value_or(QList<RAWGScreenshot>()));
    setIgdbCovers(std::move(images));
}

void GameDetailsPanelState::setRefreshing(bool value)
{
    // Each flag setter emits only on a real change, so repeated writes of the same value are
    // silent.
    if (m_isRefreshing == value)
        return;
    m_isRefreshing = value;
    Q_EMIT isRefreshingChanged(value);
}

void GameDetailsPanelState::setShowingRefreshConfirmation(bool value)
{
    if (m_isShowingRefreshConfirmation == value)
        return;
    m_isShowingRefreshConfirmation = value;
    Q_EMIT isShowingRefreshConfirmationChanged(value);
}

void GameDetailsPanelState::setShowingFixMatchSheet(bool value)
{
    if (m_isShowingFixMatchSheet == value)
        return;
    m_isShowingFixMatchSheet = value;
    Q_EMIT isShowingFixMatchSheetChanged(value);
}

void GameDetailsPanelState::setEditingAboutGame(bool value)
{
    if (m_isEditingAboutGame == value)
        return;
    m_isEditingAboutGame = value;
    Q_EMIT isEditingAboutGameChanged(value);
}

void GameDetailsPanelState::setEditingPersonalNotes(bool value)
{
    if (m_isEditingPersonalNotes == value)
        return;
    m_isEditingPersonalNotes = value;
    Q_EMIT isEditingPersonalNotesChanged(value);
}

void GameDetailsPanelState::setScreenshots(QList<RAWGScreenshot> screenshots)
{
    // Always emits, even for an equal list, since every load clears and then refills.
    m_screenshots = std::move(screenshots);
    Q_EMIT screenshotsChanged();
}

void GameDetailsPanelState::setIgdbCovers(QStringList covers)
{
    m_igdbCovers = std::move(covers);
    Q_EMIT igdbCoversChanged();
}

void GameDetailsPanelState::openGalleryViewer(const QStringList& images, int index, bool vertical)
{
    // Replaces the images, index and orientation, and emits even when nothing differs.
    m_activeGalleryImages = images;
    m_selectedGalleryIndex = index;
    m_isGalleryVertical = vertical;
    Q_EMIT galleryViewerChanged();
}

void GameDetailsPanelState::setSelectedGalleryIndex(std::optional<int> index)
{
    if (m_selectedGalleryIndex == index)
        return;
    m_selectedGalleryIndex = index;
    Q_EMIT galleryViewerChanged();
}

void GameDetailsPanelState::setSavedPresetWidth(double width)
{
    // The width is written to storage on every call, before the equality check; only a changed
    // value emits.
    writeSavedInspectorPresetWidth(width);
    if (m_savedPresetWidth == width)
        return;
    m_savedPresetWidth = width;
    Q_EMIT savedPresetWidthChanged(width);
}

double GameDetailsPanelState::rowWidth() const
{
    return inspectorRowWidth(m_savedPresetWidth);
}

void GameDetailsPanelState::goBackToInsights()
{
    // Clears the selection and the return flag first, then shows insights.
    m_window.setSelectedGame(nullptr);
    m_window.setReturnToInsights(false);
    m_window.setShowingInsights(true);
}

void GameDetailsPanelState::closePanel()
{
    // Same as goBackToInsights, but insights stay as they are.
    m_window.setSelectedGame(nullptr);
    m_window.setReturnToInsights(false);
}

void GameDetailsPanelState::startRefresh()
{
    refreshMetadata();
}

QCoro::Task<> GameDetailsPanelState::refreshMetadata()
{
    QPointer<GameDetailsPanelState> self(this);
    // Captured at the start, so the outcome and any reload belong to the refreshed game even if
    // setGame shows another meanwhile.
    const QPointer<Game> game = m_game;
    // The title is taken now because the game may be gone when the outcome arrives; no game gives
    // an empty title.
    const QString title = game ? game->title() : QString();
    setRefreshing(true);
    const RefreshOutcome outcome = co_await m_services.refreshMetadata(game, m_undoManager);
    if (self && outcome.gotNothing)
        Q_EMIT refreshGotNothing(MetadataRefresher::gotNothingText(title, outcome.problem));
    // The galleries reload only while the panel still shows the refreshed game.
    if (self && game && m_game == game)
        co_await loadGalleryMedia(game);
    // The refreshing flag drops only after any gallery reload has finished, so it spans both.
    if (self)
        setRefreshing(false);
}

void GameDetailsPanelState::deleteGame()
{
    // Named first, so the step recorded by the removal below carries this name.
    nameUndoAction(QStringLiteral("Delete Game"));
    const QPointer<Game> game = m_game;
    m_window.setSelectedGame(nullptr);
    m_window.setReturnToInsights(false);
    // A game without a context is not removed.
    if (game && game->context())
        game->context()->remove(game);
}

QString GameDetailsPanelState::storedComparisonForm(const QString& stored) const
{
    // The stored text is resolved through the media store first, so a stored custom reference and
    // its resolved gallery picture compare equal.
    return coverComparisonForm(m_media.resolveCustomMediaURL(stored));
}

void GameDetailsPanelState::applyMainCover(const QString& url)
{
    // The apply variants name the undo step, then delegate to the plain setters.
    nameUndoAction(QStringLiteral("Change Cover Art"));
    setMainCover(url);
}

void GameDetailsPanelState::applyVerticalCover(const QString& url)
{
    nameUndoAction(QStringLiteral("Change Vertical Cover"));
    setVerticalCover(url);
}

void GameDetailsPanelState::setMainCover(const QString& url)
{
    if (!m_game)
        return;
    m_game->setCoverURL(url);
    // Locking marks the cover as the user's choice; removeCustomMediaReferences clears this lock
    // when it clears the cover.
    m_game->setIsCustomMainCoverLockedRaw(true);
    // The web pictures never go through the media resolver.
    const QString key = storedComparisonForm(url);
    // Screenshots are matched by the comparison form of their raw image, and the signal goes out
    // only if the order changed.
    if (moveFirstMatchToFront(m_screenshots, key, [](const RAWGScreenshot& shot) { return coverComparisonForm(shot.image); }))
        Q_EMIT screenshotsChanged();
}

void GameDetailsPanelState::setVerticalCover(const QString& url)
{
    if (!m_game)
        return;
    m_game->setVerticalCoverURL(url);
    m_game->setIsCustomVerticalCoverLockedRaw(true);
    const QString key = storedComparisonForm(url);
    // IGDB covers are plain strings, so coverComparisonForm serves directly as the form.
    if (moveFirstMatchToFront(m_igdbCovers, key, coverComparisonForm))
        Q_EMIT igdbCoversChanged();
}

void GameDetailsPanelState::deleteCustomMedia(const MediaGalleryItem& item)
{
    // Resolved and unmarked once, so every stored form of this file, marked or not, matches the
    // same path.
    const QString path = withoutCoverMarker(m_media.resolveCustomMediaURL(item.image));
    nameUndoAction(QStringLiteral("Delete Custom Media"));
    removeCustomMediaReferences(item, path);
    // Undo can bring the references back, so the file stays for now.
    m_media.detachMediaFile(path);
}

void GameDetailsPanelState::removeCustomMediaReferences(const MediaGalleryItem& item, const QString& path)
{
    // Web pictures have no custom type, so there is nothing to remove for them.
    if (!m_game || !item.customType)
        return;
    const auto refersToPath = [&](const QString& stored) {
        return withoutCoverMarker(m_media.resolveCustomMediaURL(stored)) == path;
    };
    // Works on a copy and returns it without the matches, so the setter receives a whole new list.
    const auto without = [&](QStringList list) {
        list.removeIf(refersToPath);
        return list;
    };
    Game& game = *m_game;
    switch (*item.customType) {
    case CustomMediaType::MainCover:
        game.setCustomCovers(without(game.customCovers()));
        // The cover is cleared and unlocked only when it is this very file.
        if (refersToPath(game.coverURL())) {
            game.setCoverURL(QString());
            game.setIsCustomMainCoverLockedRaw(false);
        }
        break;
    case CustomMediaType::VerticalCover:
        game.setCustomVerticalCovers(without(game.customVerticalCovers()));
        if (refersToPath(game.verticalCoverURL().value_or(QString()))) {
            // The vertical cover becomes absent, not an empty text, and is unlocked.
            game.setVerticalCoverURL(std::nullopt);
            game.setIsCustomVerticalCoverLockedRaw(false);
        }
        break;
    case CustomMediaType::Memory:
        // Memories have no cover to clear.
        game.setCustomMemories(without(game.customMemories()));
        break;
    }
}
