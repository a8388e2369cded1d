/*
 * Puts a thin layer between SQLite and its default VFS that can turn writes, truncations and syncs
 * into I/O errors. The constructor registers a copy of the default VFS with its own open function;
 * that function wraps the real file in a File whose method table forwards to it. The three failing
 * operations first ask ShouldFail, which runs the injector under a mutex and counts the failures.
 * SQLite's callbacks are plain functions, so they reach the one live object through active_.
 */
#include "FailingSqliteVfs.h"

#include <cstring>
#include <stdexcept>

namespace engine::testing {

FailingSqliteVfs* FailingSqliteVfs::active_ = nullptr;

// Our file comes first; the real VFS's file follows it in the same allocation.
struct FailingSqliteVfs::File {
    // Must stay the first member: SQLite passes a sqlite3_file pointer, and Real() casts it
    // straight back to File.
    sqlite3_file base;
    sqlite3_file* real;
    // Kept per file because Open fills it according to what the real file supports; it lives in
    // SQLite's own allocation, so nothing here frees it.
    sqlite3_io_methods methods;

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Close(sqlite3_file* file) {
        sqlite3_file* real = Real(file);
        return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    }
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xRead(real, buffer, amount, offset);
    }
    // The injector is asked before the real call, so a failed write leaves the real file untouched
    // instead of partly written.
    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        if (ShouldFail())
            return SQLITE_IOERR_WRITE;
        sqlite3_file* real = Real(file);
        return real->pMethods->xWrite(real, buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (ShouldFail())
            return SQLITE_IOERR_TRUNCATE;
        sqlite3_file* real = Real(file);
        return real->pMethods->xTruncate(real, size);
    }
    // A failed sync skips the real one, but data from earlier successful writes has already been
    // handed to the real file.
    static int Sync(sqlite3_file* file, int flags) {
        if (ShouldFail())
            return SQLITE_IOERR_FSYNC;
        sqlite3_file* real = Real(file);
        return real->pMethods->xSync(real, flags);
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xFileSize(real, size);
    }
    static int Lock(sqlite3_file* file, int level) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xLock(real, level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xUnlock(real, level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* out) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xCheckReservedLock(real, out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xFileControl(real, op, arg);
    }
    static int SectorSize(sqlite3_file* file) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xSectorSize(real);
    }
    static int DeviceCharacteristics(sqlite3_file* file) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xDeviceCharacteristics(real);
    }
    // The WAL index is shared memory that SQLite changes directly, so those changes never consult
    // the injector.
    static int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xShmMap(real, page, pageSize, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xShmLock(real, offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) {
        sqlite3_file* real = Real(file);
        real->pMethods->xShmBarrier(real);
    }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        sqlite3_file* real = Real(file);
        return real->pMethods->xShmUnmap(real, deleteFlag);
    }
};

// Throwing before anything is registered leaves the existing object in charge.
FailingSqliteVfs::FailingSqliteVfs() {
    if (active_)
        throw std::logic_error("one FailingSqliteVfs at a time");
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the real function pointers and their pAppData, so deletes and access checks,
    // for example, go to the real VFS and cannot be made to fail here.
    vfs_ = *real_;
    vfs_.zName = "failing";
    vfs_.pNext = nullptr;
    // Memory-mapped I/O would reach the file without xFetch's callers noticing a failure;
    // leaving xFetch out (version 2 methods) keeps every write on xWrite.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &FailingSqliteVfs::Open;
    // Set before registration, since Open reads it as soon as another thread opens a connection.
    active_ = this;
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
}

// Connections opened through this VFS must be closed first, as they still refer to vfs_. The real
// VFS becomes the default again before active_ is cleared.
FailingSqliteVfs::~FailingSqliteVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, /*makeDflt=*/1);
    active_ = nullptr;
}

// Once this returns, the previous injector is no longer running, because ShouldFail calls it under
// the same mutex. That mutex is not recursive, so an injector must not call SetInjector or
// failures().
void FailingSqliteVfs::SetInjector(Injector injector) {
    std::lock_guard lock(mutex_);
    injector_ = std::move(injector);
}

int FailingSqliteVfs::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

// Only injected failures count: an injector that returns true on its third call alone gives
// failures() == 1 after five writes.
bool FailingSqliteVfs::ShouldFail() {
    FailingSqliteVfs* self = active_;
    if (!self)
        return false;
    std::lock_guard lock(self->mutex_);
    if (!self->injector_ || !self->injector_())
        return false;
    ++self->failures_;
    return true;
}

int FailingSqliteVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                           int* outFlags) {
    FailingSqliteVfs* self = active_;
    auto* ours = reinterpret_cast<File*>(file);
    std::memset(ours, 0, sizeof(File));
    // SQLite allocates szOsFile bytes, which the constructor enlarged by sizeof(File), so the real
    // file's part starts right behind ours.
    ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    const int rc = self->real_->xOpen(self->real_, name, ours->real, flags, outFlags);
    (void)vfs;
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Null is therefore
    // passed on as null, while a real file with methods is wrapped whatever rc says, so its close
    // still gets through.
    if (!ours->real->pMethods) {
        file->pMethods = nullptr;
        return rc;
    }
    sqlite3_io_methods& m = ours->methods;
    m.iVersion = 2;
    m.xClose = &File::Close;
    m.xRead = &File::Read;
    m.xWrite = &File::Write;
    m.xTruncate = &File::Truncate;
    m.xSync = &File::Sync;
    m.xFileSize = &File::FileSize;
    m.xLock = &File::Lock;
    m.xUnlock = &File::Unlock;
    m.xCheckReservedLock = &File::CheckReservedLock;
    m.xFileControl = &File::FileControl;
    m.xSectorSize = &File::SectorSize;
    m.xDeviceCharacteristics = &File::DeviceCharacteristics;
    if (ours->real->pMethods->iVersion >= 2 && ours->real->pMethods->xShmMap) {
        m.xShmMap = &File::ShmMap;
        m.xShmLock = &File::ShmLock;
        m.xShmBarrier = &File::ShmBarrier;
        m.xShmUnmap = &File::ShmUnmap;
    } else {
        // Version 1 tells SQLite not to look for the shared-memory methods, which stay null here.
        m.iVersion = 1;
    }
    file->pMethods = &m;
    return rc;
}

}  // namespace engine::testing
