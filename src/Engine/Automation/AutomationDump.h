// The state an automation `dump` writes, as one JSON document with the keys
// time, frame, board, prefs, panels, windows, uiWindows, ledger, ads, texts, log.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"

namespace engine {

struct DumpSources {
    std::function<std::vector<int>()> board;           // 25 ids, cell 0 first
    std::function<nlohmann::ordered_json()> prefs;     // key -> value
    std::function<std::vector<std::string>()> panels;  // active puzzle screens
    std::function<std::vector<std::string>()> windows;
    std::function<std::vector<std::string>()> uiWindows;  // open framework windows
    std::function<nlohmann::ordered_json()> ledger;       // the reward ledger's balances
    std::function<nlohmann::ordered_json()> ads;          // the ads on screen (an array)
    std::function<std::vector<std::pair<std::string, std::string>>()> texts;  // path -> text
    const LogCapture* log = nullptr;
};

nlohmann::ordered_json BuildDump(const DumpSources& sources);

}  // namespace engine
