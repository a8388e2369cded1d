// What the report server answers the own report tracker: the batch timing and the event
// table of its login answer, and the table sent back with every batch. In-process through
// ServerOptions::report and Server::SetReportSettings (at any time); number-devserver reads
// them from the JSON file given with --report-settings:
//
//   {"intervalTime": 30, "poolSize": 30, "loginRetryCount": 3,
//    "events": [{"id": 12, "name": "EnterGame", "off": 0}]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct ReportEvent {
    int id = 0;
    std::string name;
    int off = 0;  // non-zero: the game reports nothing for this event
};

struct ReportSettings {
    int intervalTime = 30;  // seconds between batches
    int poolSize = 30;      // queued events that make a batch due at once
    int loginRetryCount = 3;
    std::vector<ReportEvent> events;

    // The login answer: {"intervalTime":..,"poolSize":..,"loginRetryCount":..,"data":[..]}.
    std::string LoginAnswer() const;
    // The batch answer: {"data":[..]}.
    std::string BatchAnswer() const;

    // Missing members keep their defaults; nullopt with `error` for anything malformed.
    static std::optional<ReportSettings> FromJson(std::string_view text, std::string* error);
};

}  // namespace devserver
