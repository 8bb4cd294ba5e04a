#pragma once

// A disk that a test can fill up: SQLite's default file layer for the whole test process
// becomes one in front of the system's, whose writes fail as on a full disk while it is
// full. Saving then meets the real "database or disk is full" where no small file
// system can be made. Stores opened before the first FillableDisk are not affected.
class FillableDisk
{
public:
    FillableDisk();  // with room
    ~FillableDisk(); // with room again
    FillableDisk(const FillableDisk&) = delete;
    FillableDisk& operator=(const FillableDisk&) = delete;

    void fill();
    void makeRoom();
};
