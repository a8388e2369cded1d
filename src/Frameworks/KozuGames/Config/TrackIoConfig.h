// Rewarded-video tracking rules of a game configuration: expression lists with the events
// they fire, and the switch and address of the maker's attribution report tracker.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace KozuGames::Config {

// The track server's base address when the document names none.
inline constexpr const char* kDefaultTrackServerUrl = "http://127.0.0.1:8080/track";

struct TrackIoConfig {
    std::vector<std::string> RV10Eval;
    std::string trackIOInitEval;
    int RV10Condition = 1;
    double RV10Ecpm = 50;
    std::vector<std::string> TrackIOEval;
    std::vector<std::string> TrackIOEvents;
    std::vector<std::string> ShuShuEval;
    std::vector<std::string> ShuShuEvents;
    bool OpenKozuReYunTracker = false;
    std::string KozuReYunTrackerUrl = kDefaultTrackServerUrl;

    bool operator==(const TrackIoConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const TrackIoConfig& record);
void from_json(const nlohmann::ordered_json& json, TrackIoConfig& record);

}  // namespace KozuGames::Config
