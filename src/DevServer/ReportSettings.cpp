/*
 * Turns report settings into the JSON bodies the server answers with, and reads such settings from
 * JSON text. FromJson checks the top-level numbers and the numbers of each event through ReadInt
 * and fills a local ReportSettings, returned only when everything passed, so a caller never gets a
 * half-read one. LoginAnswer and BatchAnswer share EventTable, which keeps their event lists
 * alike.
 */
#include "DevServer/ReportSettings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "Engine/Json/JsonLimits.h"

namespace devserver {

namespace {

// Starts from an explicit array, so that an empty event list is written as [] and not as null.
// ordered_json keeps the members in the order listed here.
nlohmann::ordered_json EventTable(const std::vector<ReportEvent>& events) {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const ReportEvent& event : events)
        table.push_back({{"id", event.id}, {"name", event.name}, {"off", event.off}});
    return table;
}

// A missing key succeeds and leaves *value alone, which is how the defaults survive. The range is
// checked as int64_t before narrowing, so 3000000000 is refused instead of wrapping.
bool ReadInt(const nlohmann::json& object, const char* key, int min, int* value,
             std::string* error) {
    auto it = object.find(key);
    if (it == object.end())
        return true;
    if (!it->is_number_integer() || it->get<int64_t>() < min ||
        it->get<int64_t>() > std::numeric_limits<int>::max()) {
        if (error)
            *error = std::string(key) + " must be an integer of at least " + std::to_string(min);
        return false;
    }
    *value = it->get<int>();
    return true;
}

}  // namespace

std::string ReportSettings::LoginAnswer() const {
    nlohmann::ordered_json answer = {{"intervalTime", intervalTime},
                                     {"poolSize", poolSize},
                                     {"loginRetryCount", loginRetryCount},
                                     {"data", EventTable(events)}};
    return answer.dump();
}

std::string ReportSettings::BatchAnswer() const {
    nlohmann::ordered_json answer = {{"data", EventTable(events)}};
    return answer.dump();
}

std::optional<ReportSettings> ReportSettings::FromJson(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<ReportSettings> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    std::optional<nlohmann::json> json = engine::JsonLimits::Parse<nlohmann::json>(text);
    if (!json || !json->is_object())
        return fail("the report settings are not a JSON object");
    ReportSettings settings;
    if (!ReadInt(*json, "intervalTime", 1, &settings.intervalTime, error) ||
        !ReadInt(*json, "poolSize", 1, &settings.poolSize, error) ||
        !ReadInt(*json, "loginRetryCount", 0, &settings.loginRetryCount, error)) {
        // ReadInt has already named the offending key in error; going through fail would overwrite
        // that message.
        return std::nullopt;
    }
    auto events = json->find("events");
    if (events != json->end()) {
        if (!events->is_array())
            return fail("events must be a list");
        for (const nlohmann::json& entry : *events) {
            if (!entry.is_object())
                return fail("each event must be an object with id, name and off");
            ReportEvent event;
            auto name = entry.find("name");
            if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
                return fail("each event needs a name");
            event.name = name->get<std::string>();
            std::string why;
            // A separate string lets the message carry the event's name: an id of -1 in EnterGame
            // gives "event EnterGame: id must be an integer of at least 0".
            if (!ReadInt(entry, "id", 0, &event.id, &why) ||
                !ReadInt(entry, "off", 0, &event.off, &why)) {
                return fail("event " + event.name + ": " + why);
            }
            settings.events.push_back(std::move(event));
        }
    }
    return settings;
}

}  // namespace devserver
