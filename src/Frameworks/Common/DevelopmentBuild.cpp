/*
 * Keeps one process-wide flag. The atomic makes concurrent reads and writes of the flag race-free,
 * but relaxed order publishes no other memory along with it.
 */
#include "Frameworks/Common/DevelopmentBuild.h"

#include <atomic>

namespace frameworks {

namespace {
#ifdef NDEBUG
std::atomic<bool> g_developmentBuild{false};
#else
std::atomic<bool> g_developmentBuild{true};
#endif
}  // namespace

bool DevelopmentBuild::Enabled() {
    return g_developmentBuild.load(std::memory_order_relaxed);
}

void DevelopmentBuild::SetEnabled(bool enabled) {
    g_developmentBuild.store(enabled, std::memory_order_relaxed);
}

}  // namespace frameworks
