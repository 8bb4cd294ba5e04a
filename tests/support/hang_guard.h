#pragma once

// How long a test waits for something that must come before it calls the wait a hang. A
// passing test never waits it out, and a machine loaded far beyond its cores can take many
// times longer than a quiet one, so it is generous; it stays under the run's own per-test
// time-out so that a real hang is still reported by the wait that saw it.
inline constexpr int HangGuardMs = 60'000;
