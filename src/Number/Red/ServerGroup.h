// A list of server addresses as a record of its own; carried for documents that group
// addresses this way, read by nothing in this game.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Number {

struct ServerGroup {
    std::vector<std::string> urls;
};

void to_json(nlohmann::ordered_json& json, const ServerGroup& record);
void from_json(const nlohmann::ordered_json& json, ServerGroup& record);

}  // namespace Number
