#pragma once

#include "insights/archetype_profile.h"
#include "insights/insights_figures.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

// The statistics behind the insights sheet, computed from the board's columns by
// `calculate` and read by the sheet's tabs. A calculation announces genreStats,
// platformCounts, lengthDistribution, timelineItems, archetypeProfile and
// platformValues every time; every other property only when its new value differs
// (games by identity, numbers by plain inequality). Reads the library, never changes it.
// Main thread only.
class InsightsViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<Game*> allGames READ allGames NOTIFY allGamesChanged)
    Q_PROPERTY(QList<GenreStat> genreStats READ genreStats NOTIFY genreStatsChanged)
    Q_PROPERTY(QStringList uniquePlatforms READ uniquePlatforms NOTIFY uniquePlatformsChanged)
    Q_PROPERTY(QList<PlatformCount> platformCounts READ platformCounts NOTIFY platformCountsChanged)
    Q_PROPERTY(QList<LengthBucket> lengthDistribution READ lengthDistribution NOTIFY lengthDistributionChanged)
    Q_PROPERTY(QList<TimelineItem> timelineItems READ timelineItems NOTIFY timelineItemsChanged)
    Q_PROPERTY(std::optional<ArchetypeProfile> archetypeProfile READ archetypeProfile NOTIFY archetypeProfileChanged)
    Q_PROPERTY(double totalPlaytime READ totalPlaytime NOTIFY totalPlaytimeChanged)
    Q_PROPERTY(qint64 ratedCount READ ratedCount NOTIFY ratedCountChanged)
    Q_PROPERTY(double avgRating READ avgRating NOTIFY avgRatingChanged)
    Q_PROPERTY(double avgMetascore READ avgMetascore NOTIFY avgMetascoreChanged)
    Q_PROPERTY(std::optional<double> criticalBias READ criticalBias NOTIFY criticalBiasChanged)
    Q_PROPERTY(Game* oldestGame READ oldestGame NOTIFY oldestGameChanged)
    Q_PROPERTY(double totalValue READ totalValue NOTIFY totalValueChanged)
    Q_PROPERTY(double backlogValue READ backlogValue NOTIFY backlogValueChanged)
    Q_PROPERTY(double completedValue READ completedValue NOTIFY completedValueChanged)
    Q_PROPERTY(double droppedValue READ droppedValue NOTIFY droppedValueChanged)
    Q_PROPERTY(double costPerHour READ costPerHour NOTIFY costPerHourChanged)
    Q_PROPERTY(QList<PlatformValue> platformValues READ platformValues NOTIFY platformValuesChanged)

public:
    explicit InsightsViewModel(QObject* parent = nullptr);
    ~InsightsViewModel() override;

    // Recomputes every property from the games of the columns, in the columns' order and
    // each column's own order. Stores (and announces) the properties in declaration
    // order, except that oldestGame comes right after timelineItems and
    // archetypeProfile after criticalBias.
    void calculate(const QList<BoardColumn*>& columns);

    const QList<Game*>& allGames() const { return m_allGames; }
    const QList<GenreStat>& genreStats() const { return m_genreStats; } // most frequent first
    const QStringList& uniquePlatforms() const { return m_uniquePlatforms; } // by code point
    const QList<PlatformCount>& platformCounts() const { return m_platformCounts; } // top ten
    const QList<LengthBucket>& lengthDistribution() const { return m_lengthDistribution; }
    // Dated games and all console launches, earliest first; games before launches on a tie.
    const QList<TimelineItem>& timelineItems() const { return m_timelineItems; }
    const std::optional<ArchetypeProfile>& archetypeProfile() const { return m_archetypeProfile; }
    double totalPlaytime() const { return m_totalPlaytime; } // hours
    qint64 ratedCount() const { return m_ratedCount; }
    double avgRating() const { return m_avgRating; }
    double avgMetascore() const { return m_avgMetascore; }
    // Own rating minus critic score, on average over the games rated and scored; none
    // without such a game, since there is then nothing to compare.
    std::optional<double> criticalBias() const { return m_criticalBias; }
    Game* oldestGame() const { return m_oldestGame; } // null when no game has a release date
    double totalValue() const { return m_totalValue; } // US dollars, as the next four
    double backlogValue() const { return m_backlogValue; }
    double completedValue() const { return m_completedValue; }
    double droppedValue() const { return m_droppedValue; }
    double costPerHour() const { return m_costPerHour; }
    const QList<PlatformValue>& platformValues() const { return m_platformValues; } // top six

Q_SIGNALS:
    void allGamesChanged();
    void genreStatsChanged();
    void uniquePlatformsChanged();
    void platformCountsChanged();
    void lengthDistributionChanged();
    void timelineItemsChanged();
    void archetypeProfileChanged();
    void totalPlaytimeChanged();
    void ratedCountChanged();
    void avgRatingChanged();
    void avgMetascoreChanged();
    void criticalBiasChanged();
    void oldestGameChanged();
    void totalValueChanged();
    void backlogValueChanged();
    void completedValueChanged();
    void droppedValueChanged();
    void costPerHourChanged();
    void platformValuesChanged();

private:
    using Signal = void (InsightsViewModel::*)();
    template <class T>
    void storeAndAnnounce(T& member, T value, Signal changed);
    template <class T>
    void storeAndAnnounceIfDifferent(T& member, T value, Signal changed);

    QList<Game*> m_allGames;
    QList<GenreStat> m_genreStats;
    QStringList m_uniquePlatforms;
    QList<PlatformCount> m_platformCounts;
    QList<LengthBucket> m_lengthDistribution;
    QList<TimelineItem> m_timelineItems;
    std::optional<ArchetypeProfile> m_archetypeProfile;
    double m_totalPlaytime = 0;
    qint64 m_ratedCount = 0;
    double m_avgRating = 0;
    double m_avgMetascore = 0;
    std::optional<double> m_criticalBias;
    Game* m_oldestGame = nullptr;
    double m_totalValue = 0;
    double m_backlogValue = 0;
    double m_completedValue = 0;
    double m_droppedValue = 0;
    double m_costPerHour = 0;
    QList<PlatformValue> m_platformValues;
};
