#include "store/record_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A record that counts how often its key is read: the list's work is its comparisons.
struct Record
{
    qint64 key;
    qint64* reads;
    qint64 storeKey() const
    {
        ++*reads;
        return key;
    }
};

struct Library
{
    explicit Library(int size)
    {
        records.reserve(size_t(size));
        for (int i = 0; i < size; ++i)
            records.push_back({i + 1, &reads});
        for (Record& record : records)
            list.add(&record);
    }

    std::vector<qint64> keys() const
    {
        std::vector<qint64> keys;
        for (const Record* record : list.records())
            keys.push_back(record->key);
        return keys;
    }

    std::vector<qint64> allKeys() const
    {
        std::vector<qint64> keys;
        for (const Record& record : records)
            keys.push_back(record.key);
        return keys;
    }

    qint64 reads = 0;
    std::vector<Record> records;
    RecordList<Record> list;
};

enum class Order { AsTheyLeft, Reversed, Shuffled };

struct ReturnCase
{
    const char* name;
    Order order;
    bool readBetween; // the list read after the records left, before they came back
};

void PrintTo(const ReturnCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordsComingBack : public ::testing::TestWithParam<ReturnCase>
{
};

} // namespace

// However records come back (an undo brings them in the reverse of the order they left
// in), the list reads in store order and holds each live record once.
TEST_P(RecordsComingBack, ReadInStoreOrderOnce)
{
    Library library(500);
    library.list.records();
    std::vector<Record*> leaving;
    for (size_t i = 0; i < library.records.size(); i += 3)
        leaving.push_back(&library.records[i]);
    for (Record* record : leaving)
        library.list.remove(record);
    if (GetParam().readBetween) {
        EXPECT_EQ(library.list.records().size(), 500 - leaving.size());
    }

    if (GetParam().order == Order::Reversed)
        std::reverse(leaving.begin(), leaving.end());
    else if (GetParam().order == Order::Shuffled)
        std::shuffle(leaving.begin(), leaving.end(), std::mt19937(7));
    for (Record* record : leaving)
        library.list.add(record);
    EXPECT_EQ(library.keys(), library.allKeys());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RecordsComingBack,
    ::testing::Values(ReturnCase{"AsTheyLeft", Order::AsTheyLeft, true}, ReturnCase{"Reversed", Order::Reversed, true},
                      ReturnCase{"Shuffled", Order::Shuffled, true},
                      ReturnCase{"ReversedBeforeAnyRead", Order::Reversed, false},
                      ReturnCase{"ShuffledBeforeAnyRead", Order::Shuffled, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Records removed and added again between two reads, as a turn and its undo within one
// event-loop pass, keep their entries and come out once.
TEST(RecordList, ARecordRemovedAndAddedAgainIsListedOnce)
{
    Library library(3);
    library.list.records();
    Record& middle = library.records[1];
    library.list.remove(&middle);
    library.list.add(&middle);
    library.list.remove(&middle);
    library.list.add(&middle);
    EXPECT_EQ(library.keys(), (std::vector<qint64>{1, 2, 3}));
    library.list.remove(&middle);
    EXPECT_EQ(library.keys(), (std::vector<qint64>{1, 3}));
}

// The undo of a delete of every record, and of every other one, with the list read after
// the delete and after the undo as the window does: the key reads per record stay the
// same from 2,000 to 40,000 records (putting each one back sorted the whole list once
// per record, which grew with the square of the library).
TEST(RecordList, PuttingDeletedRecordsBackCostsTheSamePerRecordAtEverySize)
{
    const auto readsPerRecord = [](int size, int step) {
        Library library(size);
        library.list.records();
        std::vector<Record*> deleted;
        for (size_t i = 0; i < library.records.size(); i += size_t(step))
            deleted.push_back(&library.records[i]);
        for (Record* record : deleted)
            library.list.remove(record);
        library.list.records();
        library.reads = 0;
        for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
            library.list.add(*it);
        EXPECT_EQ(library.list.records().size(), size_t(size));
        return double(library.reads) / size;
    };
    for (const int step : {1, 2}) {
        const double small = readsPerRecord(2000, step);
        EXPECT_LE(small, 8.0) << "every " << step;
        for (const int size : {20000, 40000})
            EXPECT_LE(readsPerRecord(size, step), small * 1.1) << size << " records, every " << step;
    }
}
