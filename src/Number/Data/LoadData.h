// The board save file ("/LoadData.json" in the persistent data folder): the number id of
// every cell, cell 0 first. "score" is always written as 0 and never read back (the
// score lives in the stored settings). A fresh record has no map.
#pragma once

#include <vector>

#include "Engine/Json/JsonRecord.h"

namespace Number {

struct LoadData {
    int score = 0;
    std::vector<int> map;
};
JSON_RECORD(LoadData, score, map)

}  // namespace Number
