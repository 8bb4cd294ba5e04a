#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

class BrindleImageCache;
class Game;

// Games in display order (the cards of one expanded column, the posters of the grid), and
// where each one's cover stands: shown (the picture is in the shared cache), failed, or
// still loading. Covers are asked for at the size the view draws them. A row repaints
// when its picture arrives or fails; a failure is kept only while its row is in view, so
// a row that comes back into view asks the cache again (which answers at once for a web
// picture that failed within the minute).
class GameListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { GameRole = Qt::UserRole + 1 };

    enum class CoverPhase { Empty, Success, Failure };
    struct Cover
    {
        CoverPhase phase = CoverPhase::Empty;
        QImage image;
    };

    // The address of the cover a row shows.
    using CoverChoice = std::function<QString(const Game& game)>;

    // By default a row shows the game's main cover.
    explicit GameListModel(BrindleImageCache& cache, QObject* parent = nullptr, CoverChoice coverChoice = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    // The title as the display text, the game itself under `GameRole`.
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<Game*>& games() const { return m_games; }
    Game* gameAt(int row) const { return row >= 0 && row < m_games.size() ? m_games[row] : nullptr; }
    // -1 for a game that is not shown here.
    int rowOf(const Game* game) const;

    // Shows the games in this order. The model resets only when the order differs;
    // otherwise every row repaints in place (its dimming may have changed).
    void setGames(const QList<Game*>& ordered);
    // These games changed a field they show: their rows repaint where they are.
    void refreshGames(const QList<Game*>& games);
    void refreshAll();

    // The size covers are drawn at, in pixels; the cache decodes them no larger.
    void setCoverSize(const QSize& pixels) { m_coverSize = pixels; }
    QSize coverSize() const { return m_coverSize; }

    // The address the row's cover comes from.
    QString coverURL(int row) const;
    // The cover of a row as painting needs it; asks the cache for a picture not yet in it.
    Cover cover(int row);
    // The failure glyph was clicked: the row loads its cover again.
    void retryCover(int row);
    // The rows on screen; failures of rows outside are forgotten.
    void setVisibleRows(int first, int last);
    bool isAnyCoverLoading() const { return !m_waiting.isEmpty(); }

private:
    void onImageLoaded(const QString& key);
    void onImageFailed(const QString& key);
    void refreshRow(int row);

    BrindleImageCache& m_cache;
    CoverChoice m_coverChoice;
    QList<Game*> m_games;
    mutable QHash<const Game*, int> m_rows; // built when first needed after a reorder
    QSize m_coverSize;
    // The rows that asked for a picture still loading, and the picture (its cache key)
    // each failed row failed on.
    QHash<QString, QSet<Game*>> m_waiting;
    QHash<const Game*, QString> m_failed;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
};
