/*
 * Registers an SQLite file layer, as the default, that hands every call to the system's default
 * layer but can make file writes fail with SQLITE_FULL on demand. installOnce builds and registers
 * the layer on first use. vfsOpen places the system's file right after our File in the block
 * SQLite allocates and gives the file g_fileMethods, which forward to the real file while
 * fileWrite refuses whenever g_full is set. FillableDisk only switches that flag, clearing it when
 * it is made and when it is destroyed.
 */
#include "support/fillable_disk.h"

#include <sqlite3.h>

#include <atomic>

namespace {

// The default layer found before ours is registered; every call is forwarded to it.
sqlite3_vfs* g_system = nullptr;
// Atomic, so a flag set on one thread is read without a data race by writes on any other.
std::atomic<bool> g_full{false};

// Our file is followed in memory by the system layer's file, which does the work.
struct File
{
    // Must stay first, so the sqlite3_file pointer SQLite passes back can be cast to File.
    sqlite3_file base;
    // Points into the same allocation, just past this struct.
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->real;
}

int fileClose(sqlite3_file* f)
{
    return real(f)->pMethods->xClose(real(f));
}
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    // Only writes are refused; reads, truncation and syncs still reach the real file while full.
    if (g_full)
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* result)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), result);
}
int fileControl(sqlite3_file* f, int op, void* arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** pages)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, pages);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** pages)
{
    return real(f)->pMethods->xFetch(real(f), offset, amount, pages);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Version 3 tables include the shared-memory and fetch entries, in the order sqlite3_io_methods
// declares them.
const sqlite3_io_methods g_fileMethods = {
    3,
    fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock, fileCheckReservedLock,
    fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap, fileShmLock, fileShmBarrier, fileShmUnmap,
    fileFetch, fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* ours = reinterpret_cast<File*>(file);
    // SQLite allocates szOsFile bytes, sizeof(File) plus the system's size, so ours + 1 is where
    // the system file fits.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // Left null when the system open sets no methods, so SQLite calls no close on a file never
    // opened.
    ours->base.pMethods = nullptr;
    const int rc = g_system->xOpen(g_system, name, ours->real, flags, outFlags);
    // The system layer's files speak version 3, as ours do.
    if (ours->real->pMethods)
        ours->base.pMethods = &g_fileMethods;
    return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_system->xDelete(g_system, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return g_system->xAccess(g_system, name, flags, result);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_system->xFullPathname(g_system, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    return g_system->xDlOpen(g_system, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out)
{
    g_system->xDlError(g_system, size, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_system->xDlSym(g_system, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle)
{
    g_system->xDlClose(g_system, handle);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_system->xRandomness(g_system, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds)
{
    return g_system->xSleep(g_system, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* now)
{
    return g_system->xCurrentTime(g_system, now);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out)
{
    return g_system->xGetLastError(g_system, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return g_system->xCurrentTimeInt64(g_system, now);
}

void installOnce()
{
    static sqlite3_vfs vfs = [] {
        // Found before ours is registered as default, or it would find itself.
        g_system = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        // Version 2 ends at xCurrentTimeInt64; the system-call hooks of version 3 are left out.
        v.iVersion = 2;
        v.szOsFile = int(sizeof(File)) + g_system->szOsFile;
        v.mxPathname = g_system->mxPathname;
        v.zName = "fillable-disk";
        v.xOpen = vfsOpen;
        v.xDelete = vfsDelete;
        v.xAccess = vfsAccess;
        v.xFullPathname = vfsFullPathname;
        v.xDlOpen = vfsDlOpen;
        v.xDlError = vfsDlError;
        v.xDlSym = vfsDlSym;
        v.xDlClose = vfsDlClose;
        v.xRandomness = vfsRandomness;
        v.xSleep = vfsSleep;
        v.xCurrentTime = vfsCurrentTime;
        v.xGetLastError = vfsGetLastError;
        v.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        return v;
    }();
    // makeDflt 1 makes every connection opened afterwards use this layer without naming it; the
    // static makes registration happen once.
    static const bool registered = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    (void)registered;
}

} // namespace

FillableDisk::FillableDisk()
{
    installOnce();
    // Each disk starts with room, whatever an earlier one left.
    g_full = false;
}

FillableDisk::~FillableDisk()
{
    // The layer stays registered, but later tests find writes working again.
    g_full = false;
}

void FillableDisk::fill()
{
    g_full = true;
}

void FillableDisk::makeRoom()
{
    g_full = false;
}
