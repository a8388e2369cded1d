/*
 * Turns the outcome of a sandboxed Lua expression into a plain bool, reporting failures to a
 * replaceable, mutex-guarded tracker and to the log.
 */
#include "Frameworks/KozuGames/eval/EvalUtils.h"

#include <exception>
#include <mutex>

#include "Engine/Core/Debug.h"

namespace KozuGames::eval {

namespace {

struct TrackerSlot {
    std::mutex mutex;
    EvalUtils::ErrorTracker tracker;
};

TrackerSlot& Slot() {
    static TrackerSlot slot;
    return slot;
}

}  // namespace

void EvalUtils::SetErrorTracker(ErrorTracker tracker) {
    std::lock_guard lock(Slot().mutex);
    Slot().tracker = std::move(tracker);
}

bool EvalUtils::EvalExpression2(std::string_view expression, const EvalValues& values) {
    const SandboxOutcome outcome = LuaSandbox::Evaluate(expression, values);
    if (outcome.ok)
        return outcome.truthy;
    // The tracker is copied so that it runs without the lock and may itself call SetErrorTracker.
    ErrorTracker tracker;
    {
        std::lock_guard lock(Slot().mutex);
        tracker = Slot().tracker;
    }
    if (tracker) {
        try {
            tracker("EvalExpression2Error", {{"error", outcome.error}});
        } catch (const std::exception& e) {
            // A standard exception from the tracker is logged here and goes no further, so the
            // caller still gets false.
            engine::Debug::LogError(std::string("EvalExpression2Error tracking failed: ") +
                                    e.what());
        }
    }
    engine::Debug::LogError("EvalExpression2Error==" + outcome.error);
    return false;
}

}  // namespace KozuGames::eval
