#include "mainwindow/filter_index.h"

#include "model/game.h"

#include <QSet>
#include <QStringTokenizer>

#include <algorithm>

#include <limits>

namespace {

// Name lists are trimmed of spaces and tabs only: a newline inside a piece stays.
bool isSpaceOrTab(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView trimSpacesAndTabs(QStringView text)
{
    while (!text.isEmpty() && isSpaceOrTab(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpaceOrTab(text.back()))
        text.chop(1);
    return text;
}

QStringList listedNames(const QString& text)
{
    QStringList names;
    for (QStringView piece : QStringTokenizer(text, u',')) {
        piece = trimSpacesAndTabs(piece);
        if (!piece.isEmpty())
            names.append(piece.toString());
    }
    return names;
}

bool isCustomPlatform(QStringView name)
{
    return name.compare(u"Custom", Qt::CaseInsensitive) == 0;
}

// Code-point order of the canonically composed texts, so that the order neither depends
// on how a name was normalised nor on UTF-16's placement of characters beyond the BMP.
QStringList sortedByCodePoint(const QSet<QString>& names)
{
    struct Keyed
    {
        QList<uint> key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (const QString& name : names)
        keyed.push_back({name.normalized(QString::NormalizationForm_C).toUcs4(), name});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Texts that compose alike are still two names; their raw texts decide.
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    QStringList sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (Keyed& entry : keyed)
        sorted.append(std::move(entry.name));
    return sorted;
}

// The distinct names of the texts in use, less the ones `skip` rules out.
template <class Skip>
QStringList namesInUse(const std::vector<FilterIndex::NameText>& texts, const std::vector<int>& uses, Skip skip)
{
    QSet<QString> names;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i >= uses.size() || uses[i] == 0)
            continue;
        for (const QString& name : texts[i].names) {
            if (!skip(name))
                names.insert(name);
        }
    }
    return sortedByCodePoint(names);
}

// The text lower-cased, as QString::toLower does it; a title in plain ASCII, the common
// case, without a look at the Unicode tables.
QString lowered(const QString& text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii)
        return text.toLower();
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return result;
}

qint64 epochMs(const QDateTime& date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

FilterIndex::Source FilterIndex::sourceOf(const Game& game)
{
    Source source;
    source.game = &game;
    source.id = game.id();
    source.rawgID = game.rawgID();
    source.title = game.title();
    source.platforms = game.platforms();
    source.genres = game.genres();
    source.facts.myRating = game.myRating();
    source.facts.dateAddedMs = epochMs(game.dateAdded());
    source.facts.hasCover = !game.coverURL().isEmpty();
    source.facts.hasScore = game.metascore().has_value();
    source.facts.hasReleaseDate = game.releaseDate().has_value();
    source.facts.hasPlaytime = game.timeToBeat().has_value() && *game.timeToBeat() != 0;
    return source;
}

std::vector<FilterIndex::Source> FilterIndex::sourcesOf(const QList<Game*>& games)
{
    std::vector<Source> sources;
    sources.reserve(size_t(games.size()));
    for (const Game* game : games)
        sources.push_back(sourceOf(*game));
    return sources;
}

FilterIndex::FilterIndex(const QList<Game*>& games)
    : FilterIndex(sourcesOf(games))
{
}

FilterIndex::FilterIndex(const std::vector<Source>& games)
{
    m_rows.reserve(games.size());
    m_rowOf.reserve(qsizetype(games.size()));
    for (const Source& game : games)
        refresh(game);
}

void FilterIndex::refresh(const Game* game)
{
    refresh(sourceOf(*game));
}

template <class Key>
int FilterIndex::slot(const Key& key, QHash<Key, int>& numbers)
{
    const auto found = numbers.constFind(key);
    if (found != numbers.cend())
        return *found;
    const int number = int(numbers.size());
    numbers.insert(key, number);
    return number;
}

int FilterIndex::intern(const QString& text, std::vector<NameText>& texts, QHash<QString, int>& ids,
                        QHash<const QChar*, int>& sharedIds)
{
    // Games loaded from the store share one string per distinct text: the first game's
    // string, kept in the table, finds the others by the address of its characters
    // without hashing them. The table's copy keeps them alive, so an address found here
    // still holds the same text.
    const auto shared = sharedIds.constFind(text.constData());
    if (shared != sharedIds.cend())
        return *shared;
    const auto found = ids.constFind(text);
    if (found != ids.cend())
        return *found;
    const int id = int(texts.size());
    texts.push_back({text, text.toLower(), listedNames(text)});
    ids.insert(text, id);
    if (!text.isEmpty())
        sharedIds.insert(text.constData(), id);
    return id;
}

void FilterIndex::refresh(const Source& game)
{
    Row row;
    row.game = game.game;
    row.id = game.id;
    if (game.rawgID)
        row.serviceIdSlot = slot(*game.rawgID, m_serviceIdSlots);
    row.loweredTitle = lowered(game.title);
    // Lower-casing leaves white space alone, so trimming after it gives the same key.
    row.titleKeySlot = slot(row.loweredTitle.trimmed(), m_titleKeySlots);
    row.platforms = intern(game.platforms, m_platformTexts, m_platformTextIds, m_platformSharedIds);
    row.genres = intern(game.genres, m_genreTexts, m_genreTextIds, m_genreSharedIds);
    row.facts = game.facts;

    m_platformUse.count(row.platforms, 1);
    m_genreUse.count(row.genres, 1);
    const auto found = m_rowOf.constFind(game.game);
    if (found != m_rowOf.cend()) {
        Row& old = m_rows[size_t(*found)];
        m_platformUse.count(old.platforms, -1);
        m_genreUse.count(old.genres, -1);
        old = std::move(row);
        return;
    }
    m_rowOf.insert(game.game, qsizetype(m_rows.size()));
    m_rows.push_back(std::move(row));
}

void FilterIndex::TextUse::count(int text, int change)
{
    if (size_t(text) >= games.size())
        games.resize(size_t(text) + 1);
    int& uses = games[size_t(text)];
    const bool wasUsed = uses > 0;
    uses += change;
    if ((uses > 0) != wasUsed)
        names.reset();
}

const QStringList& FilterIndex::uniquePlatforms() const
{
    if (!m_platformUse.names)
        m_platformUse.names = namesInUse(m_platformTexts, m_platformUse.games, isCustomPlatform);
    return *m_platformUse.names;
}

const QStringList& FilterIndex::uniqueGenres() const
{
    if (!m_genreUse.names)
        m_genreUse.names = namesInUse(m_genreTexts, m_genreUse.games, [](const QString&) { return false; });
    return *m_genreUse.names;
}

void FilterIndex::remove(const Game* game)
{
    const auto found = m_rowOf.constFind(game);
    if (found == m_rowOf.cend())
        return;
    const qsizetype index = *found;
    m_rowOf.erase(found);
    m_platformUse.count(m_rows[size_t(index)].platforms, -1);
    m_genreUse.count(m_rows[size_t(index)].genres, -1);
    // The last row takes the freed place.
    if (index != qsizetype(m_rows.size()) - 1) {
        m_rows[size_t(index)] = std::move(m_rows.back());
        m_rowOf[m_rows[size_t(index)].game] = index;
    }
    m_rows.pop_back();
}
