// Arbitrary text as a condition over a few values: it answers, or fails with an error
// that is tracked exactly once, and never escapes the sandbox or crashes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/eval/EvalUtils.h"

namespace {
int g_tracked = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using KozuGames::eval::EvalUtils;
    static const bool setUp = [] {
        engine::Debug::SetConsoleEnabled(false);
        EvalUtils::SetErrorTracker(
            [](const std::string& name, const std::map<std::string, std::string>& parameters) {
                if (name != "EvalExpression2Error" || parameters.count("error") != 1)
                    __builtin_trap();
                ++g_tracked;
            });
        return true;
    }();
    (void)setUp;
    static const KozuGames::eval::EvalValues values = {
        {"times", 3}, {"contribution", 0.75}, {"seed", 0.25f}, {"utmSource", "fb"}, {"anId", ""},
    };
    g_tracked = 0;
    const std::string_view expression(reinterpret_cast<const char*>(data), size);
    const bool answer = EvalUtils::EvalExpression2(expression, values);
    if (g_tracked > 1 || (answer && g_tracked != 0))
        __builtin_trap();
    return 0;
}
