/*
 * Keeps one process-wide list of plain function pointers and calls them in the order they were
 * first added. A run leaves the list intact, so each reset is called again by the next run.
 */
#include "Frameworks/Common/HolderResets.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace frameworks {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<HolderResets::Reset> resets;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void HolderResets::Add(Reset reset) {
    Registry& registry = State();
    std::lock_guard guard(registry.lock);
    if (std::find(registry.resets.begin(), registry.resets.end(), reset) == registry.resets.end())
        registry.resets.push_back(reset);
}

void HolderResets::RunAll() {
    // Calls are made on a copy after the lock is released, because a reset that reached Add would
    // otherwise block on the mutex.
    std::vector<Reset> resets;
    {
        Registry& registry = State();
        std::lock_guard guard(registry.lock);
        resets = registry.resets;
    }
    for (Reset reset : resets)
        reset();
}

}  // namespace frameworks
