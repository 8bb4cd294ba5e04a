#pragma once

#include <QString>

// What an export or an import keeps beside its destination while it works: a package
// being built, an image being copied, an old package moved aside until the new one
// stands in its place. Each is a hidden entry named for its destination, for what it is
// and for the process that owns it, so that a process killed midway leaves something the
// next one can recognise as abandoned, while the work of a process still running, here or
// on another machine sharing the folder, is told apart and left alone.

enum class LeftoverKind {
    Partial,  // unfinished work: worthless once its owner is gone
    Replaced, // the old package a save moved aside: it goes back if nothing took its place
};

// A fresh hidden name beside `destinationName`, owned by this process.
QString ownedLeftoverName(const QString& destinationName, LeftoverKind kind);

// Tidies what processes that are gone left in `folder` (not below it): partial work is
// removed; an old package moved aside is removed when something stands under its name
// again, and put back under that name when nothing does. Entries of live processes, of
// other machines, links, and everything not named by ownedLeftoverName stay as they are.
// Failures are passed over: this only tidies. Safe to run on any thread.
void removeAbandonedLeftovers(const QString& folder);
