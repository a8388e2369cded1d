/*
 * Keeps one process-wide injector behind a mutex; Check calls it with that lock held, so an
 * injector must not call Set or Check itself.
 */
#include "Engine/Storage/FileWriteFaults.h"

#include <mutex>

namespace engine {

namespace {

struct Faults {
    std::mutex mutex;
    FileWriteFaults::Injector injector;
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

}  // namespace

void FileWriteFaults::Set(Injector injector) {
    Faults& faults = TheFaults();
    std::lock_guard lock(faults.mutex);
    faults.injector = std::move(injector);
}

int FileWriteFaults::Check(const std::filesystem::path& path) {
    Faults& faults = TheFaults();
    std::lock_guard lock(faults.mutex);
    return faults.injector ? faults.injector(path) : 0;
}

}  // namespace engine
