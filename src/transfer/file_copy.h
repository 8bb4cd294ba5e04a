#pragma once

#include <QByteArray>

#include <stop_token>

// How copying one file ended.
struct FileCopyResult
{
    enum class End {
        Copied,
        SourceFailed, // the source could not be read
        TargetFailed, // the copy could not be made or written
        Stopped,
    };
    End end = End::Copied;
    int error = 0; // the system's error number when the source or the target failed
};

// Copies the whole of the open regular file `source` into a new file `name` made in the
// open folder `folder`, which it never replaces nor reaches through a link. Where the
// kernel can copy between the two (copy_file_range), the bytes never pass through this
// process, and a file system that shares blocks shares them; elsewhere they go through a
// buffer. `stop` is looked at between pieces, so a large file never holds up a quit. On
// any end but Copied nothing of the new file stays. Any thread.
FileCopyResult copyIntoNewFile(int source, int folder, const QByteArray& name, std::stop_token stop = {});

// A regular file, opened for reading at `name` in the open folder `folder` (AT_FDCWD for
// a path), with `extraFlags` such as O_NOFOLLOW; -1 for anything else. Opening never waits
// on a pipe for its writer.
int openRegularFileAt(int folder, const QByteArray& name, int extraFlags = 0);
