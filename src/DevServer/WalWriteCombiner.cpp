/*
 * Registers an SQLite VFS that wraps another one and gathers adjacent log writes in a per-file
 * buffer. Write appends to the buffer and watches frame headers for the end of a commit; Flush
 * passes the gathered bytes down as one write. Operations that depend on the file's contents or
 * length flush first, while locking and shared-memory calls go straight through. Files other than
 * the log are written directly, so their buffer stays empty and flushing them does nothing.
 */
#include "DevServer/WalWriteCombiner.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace devserver {

namespace {

constexpr int kFrameHeaderBytes = 24;

// The file SQLite sees: our methods, then the underlying layer's file right after it.
struct CombinedFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and Of casts it back to the
    // whole struct.
    sqlite3_file base;
    sqlite3_file* real;
    bool wal;
    bool commitFramePending;  // the header of a commit's last frame came; its page is next
    // File offset of held's first byte; meaningful only while held is not empty.
    sqlite3_int64 heldOffset;
    std::vector<char>* held;
};

// VfsName stores the wrapped VFS in pAppData. Forwarded calls must pass that VFS instead of ours,
// since it may keep data of its own in its pAppData.
sqlite3_vfs* Underlying(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

CombinedFile* Of(sqlite3_file* file) {
    return reinterpret_cast<CombinedFile*>(file);
}

// Writes the held bytes at heldOffset and empties the buffer; with nothing held it succeeds
// without a system call. Callers pass a failure on to SQLite instead of continuing with their own
// operation.
int Flush(CombinedFile* f) {
    if (!f->held || f->held->empty())
        return SQLITE_OK;
    int rc = f->real->pMethods->xWrite(f->real, f->held->data(), static_cast<int>(f->held->size()),
                                       f->heldOffset);
    f->held->clear();
    return rc;
}

// The file owns held, so it is freed here after a last flush. The lower file is closed even when
// that flush fails, and the flush error takes precedence over the close result.
int Close(sqlite3_file* file) {
    CombinedFile* f = Of(file);
    int flushed = Flush(f);
    int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    delete f->held;
    f->held = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

// Held bytes are not in the file yet, so a read without the flush could return old data or come up
// short.
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    CombinedFile* f = Of(file);
    if (int rc = Flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xRead(f->real, out, amount, offset);
}

// Gathers only writes that continue the held run. With 4096-byte pages, a header at offset 32
// makes 24 held bytes, its page must then come at 56, and the next header at 4152. A gap, a step
// back or a write that would pass the size limit flushes first and starts a new run at its own
// offset.
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    CombinedFile* f = Of(file);
    if (!f->wal)
        return f->real->pMethods->xWrite(f->real, data, amount, offset);
    auto& held = *f->held;
    if (!held.empty() &&
        (offset != f->heldOffset + static_cast<sqlite3_int64>(held.size()) ||
         held.size() + static_cast<size_t>(amount) > size_t{WalWriteCombiner::kMaxHeldBytes})) {
        if (int rc = Flush(f); rc != SQLITE_OK)
            return rc;
    }
    // Checked after the possible flush above, so a new run takes this write's offset.
    if (held.empty())
        f->heldOffset = offset;
    const char* bytes = static_cast<const char*>(data);
    held.insert(held.end(), bytes, bytes + amount);
    if (f->commitFramePending) {
        // The page of the commit's last frame: the commit's writes go out now, before SQLite
        // publishes it.
        f->commitFramePending = false;
        return Flush(f);
    }
    // A frame header whose "database size after commit" field is set ends a commit. The log's
    // own header (32 bytes at offset 0) is never 24 bytes long.
    if (amount == kFrameHeaderBytes && offset >= 32) {
        // Bytes 4 to 7 hold the size field. It only has to be told apart from zero, so OR-ing the
        // bytes is enough and their order does not matter.
        const auto* h = static_cast<const unsigned char*>(data);
        f->commitFramePending = (h[4] | h[5] | h[6] | h[7]) != 0;
    }
    // Success here means the bytes are held, not written; an error from writing them surfaces in
    // whichever later call flushes.
    return SQLITE_OK;
}

// Flushing after the cut instead could write held bytes beyond the new end and make the file grow
// again.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    CombinedFile* f = Of(file);
    if (int rc = Flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xTruncate(f->real, size);
}

// A sync covers only what the lower file has received, so held bytes must reach it first.
int Sync(sqlite3_file* file, int flags) {
    CombinedFile* f = Of(file);
    if (int rc = Flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xSync(f->real, flags);
}

// Without the flush the size would leave out held bytes that extend the file.
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    CombinedFile* f = Of(file);
    if (int rc = Flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xFileSize(f->real, size);
}

// This and the following forwarding methods pass real, not file, because the lower layer treats
// the pointer as its own file struct.
int Lock(sqlite3_file* file, int level) {
    return Of(file)->real->pMethods->xLock(Of(file)->real, level);
}
int Unlock(sqlite3_file* file, int level) {
    return Of(file)->real->pMethods->xUnlock(Of(file)->real, level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Of(file)->real->pMethods->xCheckReservedLock(Of(file)->real, out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Of(file)->real->pMethods->xFileControl(Of(file)->real, op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Of(file)->real->pMethods->xSectorSize(Of(file)->real);
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file)->real->pMethods->xDeviceCharacteristics(Of(file)->real);
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Of(file)->real->pMethods->xShmMap(Of(file)->real, region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Of(file)->real->pMethods->xShmLock(Of(file)->real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Of(file)->real->pMethods->xShmBarrier(Of(file)->real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Of(file)->real->pMethods->xShmUnmap(Of(file)->real, deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    *out = nullptr;  // no memory mapping through this layer: SQLite then reads
    (void)file;
    (void)offset;
    (void)amount;
    return SQLITE_OK;
}
// Fetch hands out no mapping, so there is nothing to release.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Version 3 of the method table includes Fetch and Unfetch, so both must be filled in even though
// nothing is mapped.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// SQLite allocates szOsFile bytes for file, and the lower layer's struct lies directly behind ours
// in that block. SQLite calls xClose only when pMethods is set, so it stays null until everything
// has succeeded, and a lower file that opened but is refused has to be closed here.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    CombinedFile* f = Of(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->wal = (flags & SQLITE_OPEN_WAL) != 0;
    f->commitFramePending = false;
    f->heldOffset = 0;
    f->held = nullptr;
    int rc = Underlying(vfs)->xOpen(Underlying(vfs), name, f->real, flags, outFlags);
    // Version 2 brought the shared-memory methods that the log index needs and that ShmMap and its
    // siblings forward to.
    if (rc != SQLITE_OK || !f->real->pMethods || f->real->pMethods->iVersion < 2) {
        if (rc == SQLITE_OK) {
            f->real->pMethods->xClose(f->real);
            rc = SQLITE_CANTOPEN;
        }
        return rc;
    }
    f->held = new std::vector<char>();
    f->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Underlying(vfs)->xDelete(Underlying(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Underlying(vfs)->xAccess(Underlying(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Underlying(vfs)->xFullPathname(Underlying(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return Underlying(vfs)->xDlOpen(Underlying(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    Underlying(vfs)->xDlError(Underlying(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* name))(void) {
    return Underlying(vfs)->xDlSym(Underlying(vfs), handle, name);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    Underlying(vfs)->xDlClose(Underlying(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Underlying(vfs)->xRandomness(Underlying(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
    return Underlying(vfs)->xSleep(Underlying(vfs), micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return Underlying(vfs)->xCurrentTime(Underlying(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Underlying(vfs)->xGetLastError(Underlying(vfs), size, out);
}
// Exists from VFS version 2 on, which is why VfsName refuses an older lower layer.
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Underlying(vfs)->xCurrentTimeInt64(Underlying(vfs), out);
}

}  // namespace

// The static vfs must outlive all connections, since SQLite keeps the pointer rather than a copy.
// call_once makes concurrent first calls wait for one registration; its result is final, so after
// a failure later calls return nullptr as well.
const char* WalWriteCombiner::VfsName() {
    static sqlite3_vfs vfs;
    static bool registered = false;
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* under = sqlite3_vfs_find("unix-excl");
        if (!under || under->iVersion < 2)
            return;
        std::memset(&vfs, 0, sizeof vfs);
        vfs.iVersion = 2;
        // Room for both structs in one allocation; Open relies on this when it places real at f +
        // 1.
        vfs.szOsFile = static_cast<int>(sizeof(CombinedFile)) + under->szOsFile;
        vfs.mxPathname = under->mxPathname;
        vfs.zName = "devserver-wal-combining";
        vfs.pAppData = under;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 keeps SQLite's default VFS in place, so only connections that ask for this name go
        // through the layer.
        registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    });
    return registered ? vfs.zName : nullptr;
}

}  // namespace devserver
