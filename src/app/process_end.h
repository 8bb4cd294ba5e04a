#pragma once

class QCoreApplication;

// Quitting never waits on the network. Qt looks host names up on a thread pool of its
// own, and joins that pool as the application goes and once more as its statics are torn
// down at exit; a lookup the resolver can't answer (offline, a name server out of reach)
// then holds the quit for the resolver's whole time-out, seconds, for an answer nobody
// needs any more. A lookup can't be stopped midway, so the quit leaves it running.

// Lets the application go without joining the lookups. Call it once everything of ours
// is saved and closed, with the application still alive: the application's own teardown
// still runs (its windows, the clipboard handed over, the jobs of the global thread pool
// finished); what it no longer runs are the clean-ups of Qt's application-wide statics,
// which only free memory, and the lookups' join among them.
void leaveNameLookupsRunning(QCoreApplication& app);

// Ends the process once the application is gone, without the teardown of the statics
// that would join the lookups after all. Output still buffered is written first, and in
// the sanitized build the leak check runs, as it would at a normal exit.
[[noreturn]] void endProcess(int exitCode);
