/*
 * Connects the puzzle's settings records to disk and does the raw text work under the JSON save
 * files. Start-up finishes an interrupted save before the settings are read, then routes later
 * progress writes through ProgressCommit, as CommitProgress does for a whole step. Reads and
 * writes report failure by an empty string or false plus a log line, so callers carry on with
 * default records.
 */
#include "Number/Manager/GameDataManager.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/FileUtil.h"
#include "Number/Game/NumberMap.h"
#include "Number/Manager/ProgressCommit.h"

namespace Number {

void GameDataManager::Init() {
    viewConfig.Init();
    // Must run before gameConfig.Init, because it may still write settings and a board from the
    // last run that the game is about to load.
    ProgressCommit::Recover(CommitPath(), BoardPath());
    gameConfig.Init();
    // A single setting goes through Save too, so a commit file left by a failed write is merged
    // with it instead of later bringing back an older value.
    gameConfig.set_Writer([](const std::string& key, int value) {
        ProgressCommit::Save({.prefs = {{key, value}}, .map = std::nullopt}, CommitPath(),
                             BoardPath());
    });
}

std::string GameDataManager::CommitPath() {
    return engine::Application::persistentDataPath() + ProgressCommit::kFileName;
}

std::string GameDataManager::BoardPath() {
    return engine::Application::persistentDataPath() + NumberMap::kSaveFileName;
}

// Two held settings and a changed board make three writes, which Save covers with the commit file;
// a lone setting with no board skips that file unless one is already waiting.
bool GameDataManager::CommitProgress(std::optional<std::vector<int>> map) {
    ProgressCommit::Record record;
    record.prefs = gameConfig.TakeHeld();
    record.map = std::move(map);
    return ProgressCommit::Save(record, CommitPath(), BoardPath());
}

std::string GameDataManager::ReadStr(const std::string& path) {
    if (!engine::FileUtil::Exists(path))
        return {};
    std::string error;
    auto text = engine::FileUtil::ReadAllText(path, &error);
    if (!text) {
        engine::Debug::LogError("Cannot read " + path + ": " + error);
        return {};
    }
    return std::move(*text);
}

bool GameDataManager::WriteStr(const std::string& path, std::string_view str) {
    const std::string savingOff = engine::Application::savingDisabledReason();
    if (!savingOff.empty()) {
        // The old file stays as it is; it may be the player's only good copy. Said once,
        // not after every action.
        static std::mutex mutex;
        static std::string reported;
        std::lock_guard lock(mutex);
        // Compares the reason, so a different one is still reported while a repeat stays quiet.
        if (reported != savingOff) {
            reported = savingOff;
            engine::Debug::LogWarning("Not saving progress files this run: " + savingOff);
        }
        return false;
    }
    std::string error;
    if (engine::FileUtil::WriteAllTextAtomic(path, str, &error))
        return true;
    engine::Debug::LogError("Cannot write " + path + ": " + error);
    return false;
}

void GameDataManager::KeepAside(const std::string& path) {
    if (!engine::Application::savingDisabledReason().empty())
        return;  // nothing will overwrite it this run, and the files stay untouched
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        // Taken names are skipped because a rename can replace an existing file: with ".corrupt-1"
        // present, the file becomes ".corrupt-2".
        if (std::filesystem::exists(aside, ec))
            continue;
        std::filesystem::rename(path, aside, ec);
        if (ec)
            break;
        engine::Debug::LogWarning("Kept the unusable file as " + aside);
        return;
    }
    // Reached when the rename failed, with its reason in ec, or when all 999 names are taken, with
    // no reason to add.
    engine::Debug::LogError("Could not keep " + path + " aside" +
                            (ec ? ": " + ec.message() : std::string()));
}

void GameDataManager::ReportUnreadable(const std::string& path, const std::string& error) {
    engine::Debug::LogError("Unreadable save file " + path + ": " + error);
    KeepAside(path);
}

}  // namespace Number
