// Arbitrary text as an event from the native host, handed to the tracking hub both ways
// (Android and iOS): it must never crash; an event reaches the trackers only when the
// text is a JSON object with a text "eventName", and then under that name; other text
// (not a JSON object, too large, too deep) is dropped with its error line.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace {

using KozuGames::tracking::DataTracker;
using KozuGames::tracking::DataTrackingManager;
using KozuGames::tracking::TrackParameters;

class NameRecorder : public DataTracker {
  public:
    void init(const std::optional<std::string>&) override {}
    void doManualInit(bool) override {}
    void login() override {}
    void trackEvent(const std::string& eventName, const std::optional<std::string>&,
                    const TrackParameters*, const TrackParameters*) override {
        names.push_back(eventName);
    }
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::optional<std::string>&) override {}
    void Register() override {}

    std::vector<std::string> names;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Scene scene;
    static NameRecorder* recorder = [] {
        engine::Debug::SetConsoleEnabled(false);
        static NameRecorder tracker;
        DataTrackingManager::Instance()->RegisterTracker(tracker);
        return &tracker;
    }();

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> expected;
    bool object = false;
    if (text.size() <= 64 * 1024) {
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        object = json.is_object();
        if (object && json.contains("eventName") && json["eventName"].is_string())
            expected = json["eventName"].get<std::string>();
    }
    for (auto entry :
         {&DataTrackingManager::NativeTrackEvent, &DataTrackingManager::IOSNativeTrackEvent}) {
        recorder->names.clear();
        engine::LogCapture log;
        (DataTrackingManager::Instance()->*entry)(text);
        const bool dropped = log.Contains(engine::LogLevel::Error, "JavaTrackEvent Error") ||
                             log.Contains(engine::LogLevel::Error, "IOSrackEvent Error");
        if (dropped) {
            if (!recorder->names.empty())
                std::abort();
            continue;  // also JSON nested deeper than the engine's parser takes
        }
        if (recorder->names !=
            (expected ? std::vector<std::string>{*expected} : std::vector<std::string>{}))
            std::abort();
        // Text that is no JSON object (but not empty) must say so.
        if (!text.empty() && !object)
            std::abort();
    }
    return 0;
}
