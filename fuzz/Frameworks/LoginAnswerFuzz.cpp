// Arbitrary text as the report server's login answer (also what the cached answer holds):
// reading must never crash; a failure must say why; an answer that reads must write out
// and read back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/Json/Json.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"

using KozuGames::tracking::ConfigAuthData;
using KozuGames::tracking::KozuDataTracker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ConfigAuthData> answer = KozuDataTracker::ParseLoginAnswer(text, &error);
    if (!answer) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const std::string written = engine::Json::ToJson(*answer);
    std::optional<ConfigAuthData> again = KozuDataTracker::ParseLoginAnswer(written, &error);
    if (!again || engine::Json::ToJson(*again) != written)
        std::abort();
    return 0;
}
