// A SQLite VFS over the default one whose writes, syncs and truncations fail whenever the
// test's injector says so, as those of a failing disk would. Registered as the default
// VFS while the object lives, so every connection opened meanwhile (PlayerPrefs and its
// checkpoint thread) goes through it.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <mutex>

namespace engine::testing {

class FailingSqliteVfs {
  public:
    // True to fail this write (called from any thread, one call at a time).
    using Injector = std::function<bool()>;

    FailingSqliteVfs();
    ~FailingSqliteVfs();
    FailingSqliteVfs(const FailingSqliteVfs&) = delete;
    FailingSqliteVfs& operator=(const FailingSqliteVfs&) = delete;

    // An empty injector lets every write through.
    void SetInjector(Injector injector);
    int failures() const;

  private:
    struct File;
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags);
    static bool ShouldFail();

    static FailingSqliteVfs* active_;
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    mutable std::mutex mutex_;
    Injector injector_;
    int failures_ = 0;
};

}  // namespace engine::testing
