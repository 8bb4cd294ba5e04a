#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

class Game;

// What the filter rules read of each game, derived once and kept between rebuilds: the
// folded title, the split name lists and the few fields the filters test, in one compact
// table. A rebuild then walks the table instead of tens of thousands of records and
// their texts. Rows are in no particular order: no rule depends on it.
//
// The owner keeps the table in step with the library by adding, removing and refreshing
// games as they change.
class FilterIndex
{
public:
    // The few fields the filters test as they are.
    struct Facts
    {
        qint64 myRating = 0;
        qint64 dateAddedMs = 0;
        bool hasCover = false;
        bool hasScore = false;
        bool hasReleaseDate = false;
        bool hasPlaytime = false; // a time to beat other than 0
    };

    // What the rules read of one game. Copied on the game's thread, it lets the table be
    // made on any thread: the game itself is only a key there, never read.
    struct Source
    {
        const Game* game = nullptr;
        QUuid id;
        std::optional<qint64> rawgID;
        QString title;
        QString platforms;
        QString genres;
        Facts facts;
    };
    static Source sourceOf(const Game& game);
    static std::vector<Source> sourcesOf(const QList<Game*>& games);

    FilterIndex() = default;
    explicit FilterIndex(const QList<Game*>& games);
    explicit FilterIndex(const std::vector<Source>& games);

    // Reads the game's fields (again, when it is already listed).
    void refresh(const Game* game);
    void refresh(const Source& game);
    void remove(const Game* game);
    qsizetype size() const { return qsizetype(m_rows.size()); }

    // A comma-separated platform or genre text as the rules see it; the same text is
    // shared by every game that has it.
    struct NameText
    {
        QString text;
        QString lowered;
        // The listed names: pieces trimmed of spaces and tabs, empty pieces dropped.
        QStringList names;
    };

    struct Row
    {
        const Game* game = nullptr;
        QUuid id;
        // The service id and the title key (the title trimmed of white space and newlines,
        // lower-cased) as small numbers: equal values have equal numbers, so duplicates
        // are counted in a plain array. No service id is -1.
        int serviceIdSlot = -1;
        int titleKeySlot = 0;
        QString loweredTitle;
        int platforms = 0; // index into platformTexts()
        int genres = 0;    // index into genreTexts()
        Facts facts;
    };

    const std::vector<Row>& rows() const { return m_rows; }
    // Every text seen since the table was made, also texts no game has any more.
    const std::vector<NameText>& platformTexts() const { return m_platformTexts; }
    const std::vector<NameText>& genreTexts() const { return m_genreTexts; }
    // The distinct names of the platform and genre texts the listed games have, in
    // code-point order ("Custom", in any case, is no platform). Worked out again only
    // after a text came into use or went out of it, not at every rebuild.
    const QStringList& uniquePlatforms() const;
    const QStringList& uniqueGenres() const;
    // How many slot numbers have been handed out (also to values no game has any more).
    int serviceIdSlotCount() const { return int(m_serviceIdSlots.size()); }
    int titleKeySlotCount() const { return int(m_titleKeySlots.size()); }

private:
    template <class Key>
    static int slot(const Key& key, QHash<Key, int>& numbers);
    static int intern(const QString& text, std::vector<NameText>& texts, QHash<QString, int>& ids,
                      QHash<const QChar*, int>& sharedIds);

    std::vector<Row> m_rows;
    QHash<const Game*, qsizetype> m_rowOf;
    QHash<qint64, int> m_serviceIdSlots;
    QHash<QString, int> m_titleKeySlots;
    // How many listed games have each text, and the names of those in use.
    struct TextUse
    {
        std::vector<int> games;
        mutable std::optional<QStringList> names;
        void count(int text, int change);
    };
    std::vector<NameText> m_platformTexts;
    std::vector<NameText> m_genreTexts;
    TextUse m_platformUse;
    TextUse m_genreUse;
    QHash<QString, int> m_platformTextIds;
    QHash<QString, int> m_genreTextIds;
    // The same by the address of a string's characters.
    QHash<const QChar*, int> m_platformSharedIds;
    QHash<const QChar*, int> m_genreSharedIds;
};
