// A key and a value, both texts (entries of the iOS Info.plist list in the app settings).
#pragma once

#include <string>

#include "Engine/Json/JsonRecord.h"

namespace BuildTools {

struct KeyValuePair {
    std::string key;
    std::string value;
};
JSON_RECORD(KeyValuePair, key, value)

}  // namespace BuildTools
