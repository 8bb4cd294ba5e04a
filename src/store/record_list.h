#pragma once

#include <QList>
#include <QSet>

#include <algorithm>

// The live records of one kind in store order (ascending store key), kept so that a
// turn, an undo or a redo that adds or removes thousands of records costs about one pass
// over the list, not one per record: a removed record's entry stays until the list is
// next read (and is used again if the record comes back before), and records added out
// of order are put in place once, at that read.
template <class Record>
class RecordList
{
public:
    void reserve(qsizetype size) { m_records.reserve(size); }

    // The record is live from now on: new, or back from its deletion.
    void add(Record* record)
    {
        // Removed, but not read since: its entry is still in its place.
        if (m_leaving.remove(record))
            return;
        if (!m_records.isEmpty() && m_records.constLast()->storeKey() > record->storeKey())
            m_needsOrdering = true;
        m_records.append(record);
    }

    // The record is live no longer; its entry goes at the next read.
    void remove(Record* record) { m_leaving.insert(record); }

    const QList<Record*>& records() const
    {
        if (!m_leaving.isEmpty()) {
            m_records.removeIf([this](Record* record) {
                ++s_orderingSteps;
                return m_leaving.contains(record);
            });
            m_leaving.clear();
        }
        if (m_needsOrdering) {
            // What came in order stays as it is; only the rest is sorted, then merged in.
            const auto byKey = [](const Record* a, const Record* b) {
                ++s_orderingSteps;
                return a->storeKey() < b->storeKey();
            };
            const auto ordered = std::is_sorted_until(m_records.begin(), m_records.end(), byKey);
            // An undo brings deleted records back in the reverse of the order they left in.
            if (std::is_sorted(ordered, m_records.end(), [&](const Record* a, const Record* b) { return byKey(b, a); }))
                std::reverse(ordered, m_records.end());
            else
                std::sort(ordered, m_records.end(), byKey);
            std::inplace_merge(m_records.begin(), ordered, m_records.end(), byKey);
            m_needsOrdering = false;
        }
        return m_records;
    }

    // The entries that every list of this kind checked or compared to put itself in
    // order, so far: counted so that tests hold that work to what a change touches.
    static qint64 orderingSteps() { return s_orderingSteps; }

private:
    static inline qint64 s_orderingSteps = 0;

    mutable QList<Record*> m_records;
    // Removed records whose entries are still in the list.
    mutable QSet<Record*> m_leaving;
    mutable bool m_needsOrdering = false;
};
