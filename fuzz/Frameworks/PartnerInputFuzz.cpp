// Arbitrary text as what the partner trackers read from outside: an ad network's
// impression record ("callbackInfo") and a withdrawal amount, whose analytics payload is
// either empty or one JSON object, and the attribution answer. Nothing throws or crashes.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/tracking/ThinkingDataTracker.h"
#include "Frameworks/KozuGames/tracking/sdk/Adjust.h"

namespace {

void Check(const std::string& payload) {
    if (payload.empty())
        return;
    const auto parsed = nlohmann::json::parse(payload, nullptr, false);
    if (!parsed.is_object())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using KozuGames::tracking::ThinkingDataTracker;
    using KozuGames::tracking::TrackParameters;
    static const bool setUp = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)setUp;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TrackParameters impression{{ThinkingDataTracker::AtadInfoKey, text}};
    Check(ThinkingDataTracker::BuildPayload("Uparpu_RewardedVideo_Show", nullptr, &impression));
    const TrackParameters withdrawal{{"withdrawalAmount", text}};
    Check(ThinkingDataTracker::BuildPayload("Withdraw", &withdrawal, nullptr));
    (void)KozuGames::tracking::sdk::Adjust::ParseAttribution(text);
    return 0;
}
