// One country of the reward server; `currencySymbol` precedes every cash amount shown and
// `id` is the record's index in the country table.
// A template record sent by the reward server (fields in wire order).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace RedPacketCumulative {

struct CountryModel {
    int id = 0;
    std::string countryCode;
    std::string currencySymbol;
    int appointLanguage = 0;

    bool operator==(const CountryModel&) const = default;
};

void to_json(nlohmann::ordered_json& json, const CountryModel& record);
void from_json(const nlohmann::ordered_json& json, CountryModel& record);

}  // namespace RedPacketCumulative
