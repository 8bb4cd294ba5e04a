#include "sheets/library_match_index.h"

#include "model/game.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

template <typename Key>
void link(QHash<Key, int>& first, const Key& key, std::vector<int>& next, int position)
{
    auto entry = first.find(key);
    if (entry == first.end()) {
        first.insert(key, position);
        return;
    }
    next[size_t(position)] = *entry;
    *entry = position;
}

// The hash of a title's key. Most titles are plain ASCII, whose key is the text with
// A-Z lowered: those are hashed without building the key.
size_t titleHash(const QString& title)
{
    QVarLengthArray<char16_t, 128> folded;
    for (QChar c : title) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return qHash(LibraryMatchIndex::titleKey(title));
        folded.append(unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit);
    }
    return qHash(QStringView(folded.data(), folded.size()));
}

} // namespace

LibraryMatchIndex::LibraryMatchIndex(const QList<Game*>& games)
    : m_games(games)
    , m_nextByServiceID(size_t(games.size()), -1)
    , m_nextByTitleHash(size_t(games.size()), -1)
{
    m_firstByServiceID.reserve(games.size());
    m_firstByTitleHash.reserve(games.size());
    // Backwards, so each key ends up at its first game and links on to the later ones.
    for (int position = int(games.size()) - 1; position >= 0; --position) {
        const Game* game = games[position];
        if (const std::optional<qint64> serviceID = game->rawgID())
            link(m_firstByServiceID, *serviceID, m_nextByServiceID, position);
        link(m_firstByTitleHash, titleHash(game->title()), m_nextByTitleHash, position);
    }
}

QString LibraryMatchIndex::titleKey(const QString& title)
{
    // Composed first, so an accent typed as a combining mark equals the precomposed one.
    return title.normalized(QString::NormalizationForm_C).toCaseFolded();
}

int LibraryMatchIndex::firstInChain(int position, const std::vector<int>& next, const std::optional<QUuid>& skipped,
                                    const std::function<bool(const Game&)>& accepts) const
{
    for (; position >= 0; position = next[size_t(position)]) {
        const Game& game = *m_games[position];
        if ((!skipped || game.id() != *skipped) && accepts(game))
            return position;
    }
    return -1;
}

Game* LibraryMatchIndex::existingGame(const RAWGGameItem& result, const std::optional<QUuid>& skipped) const
{
    const int byID = firstInChain(m_firstByServiceID.value(result.id, -1), m_nextByServiceID, skipped,
                                  [](const Game&) { return true; });
    const QString key = titleKey(result.name);
    const int byTitle = firstInChain(m_firstByTitleHash.value(titleHash(result.name), -1), m_nextByTitleHash, skipped,
                                     [&key](const Game& game) { return titleKey(game.title()) == key; });
    if (byID < 0 && byTitle < 0)
        return nullptr;
    // The earlier game in library order wins, whichever rule found it.
    if (byID < 0 || byTitle < 0)
        return m_games[std::max(byID, byTitle)];
    return m_games[std::min(byID, byTitle)];
}
