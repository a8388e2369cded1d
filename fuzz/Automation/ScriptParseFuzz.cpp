/*
 * Feeds arbitrary bytes to the automation script parser and traps if a failed parse still hands
 * back commands.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/Automation/ScriptCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = engine::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    // Either commands or an error, never both.
    if (!result.ok() && !result.commands.empty())
        __builtin_trap();
    return 0;
}
