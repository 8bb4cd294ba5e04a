#pragma once

#include <QHashFunctions>
#include <QString>

// The sidebar's filter of the library. Two filters are equal when they are the same case
// and, for a platform or a genre, name the same text; hashing follows equality, so a filter
// can be the selection value of the sidebar list.
class SmartFilter
{
public:
    // In declaration order.
    enum class Kind {
        Platform,
        Genre,
        All,
        Favorites,
        RecentlyAdded,
        Duplicates,
        MissingCover,
        MissingScore,
        MissingDate,
        MissingPlaytime,
        Unrated,
    };

    // One of the cases without a name; Platform and Genre are made by the functions below.
    SmartFilter(Kind kind) : m_kind(kind) {}
    static SmartFilter platform(const QString& name) { return SmartFilter(Kind::Platform, name); }
    static SmartFilter genre(const QString& name) { return SmartFilter(Kind::Genre, name); }

    Kind kind() const { return m_kind; }
    // The platform or genre name; empty for the other cases.
    QString name() const { return m_name; }

    friend bool operator==(const SmartFilter& a, const SmartFilter& b)
    {
        return a.m_kind == b.m_kind && a.m_name == b.m_name;
    }
    friend bool operator!=(const SmartFilter& a, const SmartFilter& b) { return !(a == b); }

private:
    SmartFilter(Kind kind, const QString& name) : m_kind(kind), m_name(name) {}

    Kind m_kind;
    QString m_name;
};

inline size_t qHash(const SmartFilter& filter, size_t seed = 0)
{
    return qHashMulti(seed, int(filter.kind()), filter.name());
}
