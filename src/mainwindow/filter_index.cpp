#include "mainwindow/filter_index.h"

#include "model/game.h"

#include <QStringTokenizer>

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

qint64 epochMs(const QDateTime& date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

FilterIndex::FilterIndex(const QList<Game*>& games)
{
    m_rows.reserve(size_t(games.size()));
    m_rowOf.reserve(games.size());
    for (const Game* game : games)
        refresh(game);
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

int FilterIndex::intern(const QString& text, std::vector<NameText>& texts, QHash<QString, int>& ids)
{
    const auto found = ids.constFind(text);
    if (found != ids.cend())
        return *found;
    const int id = int(texts.size());
    texts.push_back({text, text.toLower(), listedNames(text)});
    ids.insert(text, id);
    return id;
}

void FilterIndex::refresh(const Game* game)
{
    Row row;
    row.game = game;
    row.id = game->id();
    if (const std::optional<qint64> rawgID = game->rawgID())
        row.serviceIdSlot = slot(*rawgID, m_serviceIdSlots);
    row.loweredTitle = game->title().toLower();
    // Lower-casing leaves white space alone, so trimming after it gives the same key.
    row.titleKeySlot = slot(row.loweredTitle.trimmed(), m_titleKeySlots);
    row.platforms = intern(game->platforms(), m_platformTexts, m_platformTextIds);
    row.genres = intern(game->genres(), m_genreTexts, m_genreTextIds);
    row.myRating = game->myRating();
    row.dateAddedMs = epochMs(game->dateAdded());
    row.hasCover = !game->coverURL().isEmpty();
    row.hasScore = game->metascore().has_value();
    row.hasReleaseDate = game->releaseDate().has_value();
    row.hasPlaytime = game->timeToBeat().has_value() && *game->timeToBeat() != 0;

    const auto found = m_rowOf.constFind(game);
    if (found != m_rowOf.cend()) {
        m_rows[size_t(*found)] = std::move(row);
        return;
    }
    m_rowOf.insert(game, qsizetype(m_rows.size()));
    m_rows.push_back(std::move(row));
}

void FilterIndex::remove(const Game* game)
{
    const auto found = m_rowOf.constFind(game);
    if (found == m_rowOf.cend())
        return;
    const qsizetype index = *found;
    m_rowOf.erase(found);
    // The last row takes the freed place.
    if (index != qsizetype(m_rows.size()) - 1) {
        m_rows[size_t(index)] = std::move(m_rows.back());
        m_rowOf[m_rows[size_t(index)].game] = index;
    }
    m_rows.pop_back();
}
