#pragma once

#include "services/service_records.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// One map of the response cache: a stored value, or nothing. Entries are only added or
// replaced, never removed.
template <typename Key, typename Value>
class ResponseCacheMap
{
public:
    std::optional<Value> lookup(const Key& key) const
    {
        const auto it = m_entries.constFind(key);
        if (it == m_entries.constEnd())
            return std::nullopt;
        return *it;
    }
    void store(const Key& key, const Value& value) { m_entries.insert(key, value); }

private:
    QHash<Key, Value> m_entries;
};

// Answers of five kinds of lookup, kept in memory for the rest of the run so that
// asking again for the same game costs no request. Nothing is written to disk and
// nothing expires. One instance is shared by the whole application. Main thread only.
//
// For the list maps an empty stored list counts as an answer; the single-value maps
// only ever hold values that were found.
class APICache
{
public:
    static APICache& shared();

    ResponseCacheMap<qint64, QList<RAWGScreenshot>> screenshotsCache; // by RAWG game id
    ResponseCacheMap<QString, QStringList> igdbCoversCache;           // by igdbCoversKey
    ResponseCacheMap<QString, QString> verticalCoverCache;            // by verticalCoverKey
    ResponseCacheMap<QString, double> hltbCache;                      // by hltbKey, hours
    ResponseCacheMap<QString, qint64> metacriticCache;                // by metacriticKey

    // "id:" and the IGDB id when one is given, else the title without double quotes.
    static QString igdbCoversKey(const QString& title, std::optional<qint64> igdbID);
    // The title without double quotes.
    static QString verticalCoverKey(const QString& title);
    // The title lower-cased, then trimmed.
    static QString hltbKey(const QString& title);
    // The title trimmed, lower-cased, without diacritics, apostrophes (U+0027 only) and
    // full stops; also the base of the Metacritic page addresses.
    static QString metacriticKey(const QString& title);
};
