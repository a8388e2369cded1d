// The unlocked board backgrounds ("/bgId.json" in the persistent data folder): the ids in
// the order they were unlocked, e.g. {"list": [0, 3]}. A missing file reads as an empty
// list; the window then unlocks background 0.
#pragma once

#include <string>
#include <vector>

#include "Engine/Json/JsonRecord.h"

namespace Number {

struct BgMold {
    std::vector<int> list;

    static constexpr const char* kFileName = "/bgId.json";
    // Persistent data folder + kFileName.
    static std::string FilePath();
    bool Contains(int id) const;
};
JSON_RECORD(BgMold, list)

}  // namespace Number
