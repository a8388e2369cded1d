// What the local ad network serves for each ad unit: how often a load fills, how long it
// takes, what an impression pays and what the creative is. Units without settings of
// their own take the defaults. Read from "Configs/AdNetwork.json" in the assets folder
// (or a file given to number-devserver), or set in code by tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct AdUnitSettings {
    double fillRate = 1.0;  // 0 to 1: share of loads that fill
    int latencyMs = 150;    // the answer waits this long (0 to kMaxLatencyMs)
    double ecpm = 10.0;     // paid per thousand impressions; one impression pays ecpm / 1000
    std::string network = "LocalNetwork";
    // The creative: "video" plays for `seconds`; "image" stays until closed. A skippable
    // creative may be closed after `skipAfterSeconds`, a video otherwise only at its end.
    std::string creativeKind = "video";
    int seconds = 15;
    bool skippable = false;
    int skipAfterSeconds = 5;

    static constexpr int kMaxLatencyMs = 60'000;
    static constexpr int kMaxSeconds = 600;

    bool operator==(const AdUnitSettings&) const = default;
};

struct AdNetworkSettings {
    AdUnitSettings defaults;
    std::map<std::string, AdUnitSettings, std::less<>> units;

    const AdUnitSettings& For(std::string_view unit) const;

    static constexpr const char* kAssetPath = "Configs/AdNetwork.json";

    // A settings document; none (and the reason) when it is not one or a value is out of
    // range. Unit entries start from the document's defaults.
    static std::optional<AdNetworkSettings> Parse(std::string_view text,
                                                  std::string* error = nullptr);
    // The file, or the plain defaults when it does not exist; none when it cannot be read.
    static std::optional<AdNetworkSettings> ReadFile(const std::string& path,
                                                     std::string* error = nullptr);
};

}  // namespace devserver
