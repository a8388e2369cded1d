#include "Engine/Json/Json.h"

namespace engine {

std::optional<Json::Value> Json::Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const Value::exception& exception) {
        if (error) {
            // Drop nlohmann's "[json.exception.parse_error.101] " tag.
            std::string message = exception.what();
            if (!message.empty() && message.front() == '[') {
                const size_t end = message.find("] ");
                if (end != std::string::npos)
                    message.erase(0, end + 2);
            }
            *error = "invalid JSON: " + message;
        }
        return std::nullopt;
    }
}

std::string Json::Dump(const Value& json, bool pretty) {
    return json.dump(pretty ? 4 : -1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace engine
