#pragma once

#include <QString>

// Why a store could not be opened. The two kinds call for opposite answers: a store
// that cannot be read as ours may be set aside and replaced, a store that cannot be
// reached (in use, no permission, disk full) must be left exactly as it is.
struct StoreError
{
    enum class Kind { Unreadable, Unreachable };
    Kind kind = Kind::Unreadable;
    QString message;
};
