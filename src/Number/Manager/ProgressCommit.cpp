#include "Number/Manager/ProgressCommit.h"

#include <algorithm>
#include <array>

#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/FileUtil.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Number/Data/LoadData.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {

namespace {

constexpr size_t kBoardCells = 25;

// The keys GameStatusConfig writes.
constexpr std::array kProgressKeys = {
    SavedKeys::NewGamePlayKey, SavedKeys::NewPlayerKey,       SavedKeys::ShowCommentKey,
    SavedKeys::LevelPointKey,  SavedKeys::ExperiencePointKey, SavedKeys::ScoreCountKey,
    SavedKeys::TrophyCountKey, SavedKeys::HighestIdKey,       SavedKeys::GoldCountKey,
    SavedKeys::BgSelectIdKey,
};

bool IsProgressKey(std::string_view key) {
    return std::find(kProgressKeys.begin(), kProgressKeys.end(), key) != kProgressKeys.end();
}

bool Fail(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    return false;
}

bool ReadInt(const engine::Json::Value& value, int* out) {
    if (!value.is_number_integer())
        return false;
    const auto wide = value.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX)
        return false;
    *out = static_cast<int>(wide);
    return true;
}

}  // namespace

std::string ProgressCommit::Serialize(const Record& record) {
    engine::Json::Value json = engine::Json::Value::object();
    json["prefs"] = engine::Json::Value::object();
    for (const auto& [key, value] : record.prefs)
        json["prefs"][key] = value;
    if (record.map)
        json["map"] = *record.map;
    return engine::Json::Dump(json);
}

std::optional<ProgressCommit::Record> ProgressCommit::Parse(std::string_view text,
                                                            std::string* error) {
    std::optional<engine::Json::Value> json = engine::Json::Parse(text, error);
    if (!json)
        return std::nullopt;
    if (!json->is_object() || !json->contains("prefs") || !(*json)["prefs"].is_object()) {
        Fail(error, "no \"prefs\" object");
        return std::nullopt;
    }
    Record record;
    for (const auto& [key, value] : (*json)["prefs"].items()) {
        int number = 0;
        if (!IsProgressKey(key) || !ReadInt(value, &number)) {
            Fail(error, "unexpected setting \"" + key + "\"");
            return std::nullopt;
        }
        record.prefs[key] = number;
    }
    if (json->contains("map")) {
        const engine::Json::Value& map = (*json)["map"];
        if (!map.is_array() || map.size() != kBoardCells) {
            Fail(error, "\"map\" is not 25 cells");
            return std::nullopt;
        }
        std::vector<int> cells;
        for (const engine::Json::Value& cell : map) {
            int id = 0;
            if (!ReadInt(cell, &id) || id < 0 || id > 25) {
                Fail(error, "\"map\" holds something other than number ids");
                return std::nullopt;
            }
            cells.push_back(id);
        }
        record.map = std::move(cells);
    }
    return record;
}

void ProgressCommit::Apply(const Record& record, const std::string& boardPath, bool* ok) {
    for (const auto& [key, value] : record.prefs)
        engine::PlayerPrefs::SetInt(key, value);
    // A setting that did not reach the disk stays in memory only, and the store skips a
    // later write of the same value: only the commit file still brings it back.
    if (engine::PlayerPrefs::FailedWrites() != 0)
        *ok = false;
    if (record.map) {
        LoadData board;
        board.map = *record.map;
        if (!GameDataManager::SaveJson(board, boardPath))
            *ok = false;
    }
}

bool ProgressCommit::Save(const Record& record, const std::string& commitPath,
                          const std::string& boardPath) {
    Record merged = record;
    // A commit file still here holds writes that did not all reach the disk. This step
    // goes on top of it, so the file never holds values older than the store's.
    const bool pending = engine::FileUtil::Exists(commitPath);
    if (pending) {
        if (std::optional<Record> earlier = Parse(GameDataManager::ReadStr(commitPath))) {
            merged.prefs.merge(earlier->prefs);  // keeps this step's value of a key
            if (!merged.map)
                merged.map = std::move(earlier->map);
        }
    }
    const size_t writes = merged.prefs.size() + (merged.map ? 1 : 0);
    bool ok = true;
    if (writes <= 1 && !pending) {
        Apply(merged, boardPath, &ok);  // one write is atomic on its own
        if (!ok)                        // kept for the next start, which writes it again
            GameDataManager::WriteStr(commitPath, Serialize(merged));
        return ok;
    }
    // Without the commit file the writes still happen, as they did before it existed.
    const bool journaled = GameDataManager::WriteStr(commitPath, Serialize(merged));
    Apply(merged, boardPath, &ok);
    if (!ok)
        return false;  // the commit file stays: the next start writes it again
    std::string error;
    if ((journaled || pending) && !engine::FileUtil::Delete(commitPath, &error)) {
        engine::Debug::LogError("Cannot remove " + commitPath + ": " + error);
        return false;
    }
    return journaled;
}

void ProgressCommit::Recover(const std::string& commitPath, const std::string& boardPath) {
    if (!engine::FileUtil::Exists(commitPath))
        return;
    std::string error;
    std::optional<Record> record = Parse(GameDataManager::ReadStr(commitPath), &error);
    if (!record) {
        engine::Debug::LogError("Unreadable progress commit " + commitPath + ": " + error);
        GameDataManager::KeepAside(commitPath);
        return;
    }
    bool ok = true;
    Apply(*record, boardPath, &ok);
    if (!ok)
        return;  // tried again at the next start
    engine::Debug::Log("Finished the progress saved before the last exit");
    if (!engine::FileUtil::Delete(commitPath, &error))
        engine::Debug::LogError("Cannot remove " + commitPath + ": " + error);
}

std::optional<std::vector<int>> ProgressCommit::PendingMap(const std::string& commitPath) {
    if (!engine::FileUtil::Exists(commitPath))
        return std::nullopt;
    std::optional<Record> record = Parse(GameDataManager::ReadStr(commitPath));
    return record ? std::move(record->map) : std::nullopt;
}

}  // namespace Number
