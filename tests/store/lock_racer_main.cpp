// Takes and lets go of a library's lock as its input says, one line at a time, so a test
// can set processes racing for one lock. Each line is a command and a number of
// microseconds to spin before it (to stagger the racers, never to wait for anything):
// "take N" tries to lock the store whose path is the argument and answers "held" or
// "refused"; "free N" lets the lock go and answers "freed". The input's end ends the
// program.
#include "store/store_lock.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString storePath = QString::fromLocal8Bit(argv[1]);
    std::unique_ptr<StoreLock> lock;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        long microseconds = 0;
        words >> command >> microseconds;
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
        while (std::chrono::steady_clock::now() < until) {
        }
        if (command == "take") {
            std::optional<StoreError> error;
            // An unfinished lock gets no time at all, so the racers also take over locks
            // whose copies are still making them.
            lock = lockStore(storePath, &error, [](std::chrono::milliseconds) {});
            std::printf("%s\n", lock ? "held" : "refused");
        } else if (command == "free") {
            lock.reset();
            std::printf("freed\n");
        } else {
            return 2;
        }
        std::fflush(stdout);
    }
    return 0;
}
