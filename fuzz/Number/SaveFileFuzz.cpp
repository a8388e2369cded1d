// Arbitrary bytes as the board save file: reading must never crash or throw; a text that
// reads as a whole board must hold 25 ids of 1..25 and survive a write and a re-read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Number/Data/LoadData.h"
#include "Number/Game/BoardRules.h"
#include "Number/Manager/GameDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A path that never exists, so an unreadable text has no file to keep aside.
    const Number::LoadData loaded =
        Number::GameDataManager::ParseJson<Number::LoadData>(text, "/nonexistent/LoadData.json");

    Number::BoardTypes board{};
    std::string problem;
    if (!Number::BoardRules::FromSavedMap(loaded.map, board, &problem)) {
        if (problem.empty())
            std::abort();
        return 0;
    }
    for (int id : board) {
        if (id < 1 || id > Number::kHighestNumberId)
            std::abort();
    }
    Number::LoadData saved;
    saved.map.assign(board.begin(), board.end());
    const std::string written = engine::Json::ToJson(saved, true);
    const Number::LoadData reread =
        Number::GameDataManager::ParseJson<Number::LoadData>(written, "/nonexistent/LoadData.json");
    if (reread.map != saved.map || reread.score != 0)
        std::abort();
    return 0;
}
