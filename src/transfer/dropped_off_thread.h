#pragma once

#include <system_error>
#include <thread>
#include <utility>

// Lets go of what a stopped reading had built on a thread of its own. A stop is a quit
// that waits for the reading to return, and the rows of a table of millions (gigabytes of
// them) take longer to free than any stretch of the reading between two looks at the
// stop: the quit need not wait for memory that the ending process gives back anyway.
template <class Value>
void dropOffThisThread(Value value)
{
    try {
        std::thread([dropped = std::move(value)] {}).detach();
    } catch (const std::system_error&) {
        // No thread to be had: what the thread would have taken is freed here.
    }
}
