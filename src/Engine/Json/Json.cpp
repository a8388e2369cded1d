#include "Engine/Json/Json.h"

namespace engine {

std::string Json::Dump(const Value& json, bool pretty) {
    return json.dump(pretty ? 4 : -1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace engine
