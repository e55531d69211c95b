// The full disk: a wrapping SQLite file system.
#include "FullDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstddef>
#include <new>

namespace corvanetest {
namespace {

// Registers a copy of SQLite's default file system as the new default, with its open call
// replaced. Each file opened through it is a small record that points to the real file, and its
// methods forward to that file. While g_full is set, writes and shared-memory mappings return an
// error before reaching the real file. The state is global, so one FullDisk at a time can be in
// use, and connections opened through it should be closed before it is destroyed.
sqlite3_vfs* g_real = nullptr;
bool g_full = false;
sqlite3_vfs g_vfs;

// SQLite handles this record as a plain sqlite3_file, so base must stay the first member for the
// casts to hold.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file)->real; }

// Sets errno along with the result code, so code that asks for the system error also sees a lack
// of space.
int NoRoom(int code) {
    errno = ENOSPC;  // what the real file system's last error then is
    return code;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
// The flag is read on each write, so files that are already open start failing as soon as it is
// set. Reads, truncation and syncs still go through.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (g_full) return NoRoom(SQLITE_FULL);
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// Refused whatever extend says, so a mapping that needs no new space fails too while the disk is
// full.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (g_full) return NoRoom(SQLITE_IOERR_SHMSIZE);
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); }

// The entries are matched by position and must follow the order of sqlite3_io_methods. Version 3
// tells SQLite that the shared-memory and fetch methods are present.
const sqlite3_io_methods kMethods = {3,        Close,      Read,    Write,     Truncate,    Sync,
                                     FileSize, Lock,       Unlock,  CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    // SQLite calls xClose when this pointer is set, even after a failed open, so it starts as null
    // and is set only if the real file got its methods.
    wrapped->base.pMethods = nullptr;
    // The real file's own record lies directly behind ours, in the extra room that szOsFile asks
    // for.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // The real file system is passed its own object, not the copy that SQLite called us with.
    const int rc = g_real->xOpen(g_real, name, wrapped->real, flags, outFlags);
    if (wrapped->real->pMethods) wrapped->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

FullDisk::FullDisk() : real_(sqlite3_vfs_find(nullptr)) {
    g_real = real_;
    g_full = false;
    // The copy keeps the real functions for deleting, access checks, time and the rest; just
    // opening is replaced.
    g_vfs = *real_;
    g_vfs.zName = "pelorin-test-full-disk";
    g_vfs.pNext = nullptr;
    // Room for our record and, behind it, the real file system's (aligned as the real one is).
    g_vfs.szOsFile = static_cast<int>(sizeof(WrappedFile) + alignof(std::max_align_t)) + real_->szOsFile;
    g_vfs.xOpen = Open;
    // The 1 makes it the default, so connections that name no file system use it. Those opened
    // earlier stay on the real one.
    sqlite3_vfs_register(&g_vfs, 1);
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&g_vfs);
    // Registering the real one again with 1 makes it the default once more for later connections.
    sqlite3_vfs_register(real_, 1);
    g_full = false;
}

void FullDisk::SetFull(bool full) { g_full = full; }

}  // namespace corvanetest
