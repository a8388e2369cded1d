/*
 * Keeps the heavy JSON parsing and printing compiled in one place.
 */
#include "Engine/Json/Json.h"

#include "Engine/Json/JsonLimits.h"

// The one instantiation that JsonRecord.h declares.
template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace engine {

std::optional<Json::Value> Json::Parse(std::string_view text, std::string* error) {
    return JsonLimits::Parse<Value>(text, error);
}

std::string Json::Dump(const Value& json, bool pretty) {
    // An indent of -1 selects one-line output; false leaves non-ASCII text unescaped.
    return json.dump(pretty ? 4 : -1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace engine
