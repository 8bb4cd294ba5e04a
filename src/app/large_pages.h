#pragma once

// Starting with a large library is mostly first touches of fresh memory: every game's
// record and texts land on pages never touched before, and each first touch of a small
// page costs a trip into the kernel. In large pages the kernel hands out two megabytes a
// trip, so the main thread's heap grows in them while the program starts. Where the
// system gives no large pages, nothing changes.

// Call it first thing in main, before any thread starts.
void growHeapInLargePagesForTheStart();
// Once the first window is on screen: the heap's free end goes back to the system again
// as it grows and shrinks. The thresholds stay fixed from then on (glibc stops adjusting
// them once a program sets one): a block of 128 KiB or more is a mapping of its own.
void endHeapGrowthForTheStart();
