#pragma once

#include <QString>

// Why a store could not be opened. The kinds call for different answers: a store that
// cannot be read as ours may be set aside and replaced, a store that cannot be reached
// (in use, no permission, disk full) must be left exactly as it is, and a store whose
// write-ahead log belongs to another library opens once that log is set aside.
struct StoreError
{
    enum class Kind { Unreadable, Unreachable, ForeignLog };
    Kind kind = Kind::Unreadable;
    QString message;
};
