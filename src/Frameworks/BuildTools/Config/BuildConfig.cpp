/*
 * Loads and saves one small JSON record. Both getters and both setters go through
 * GetSaveBuildConfig, which reads the file afresh, so nothing is cached between calls. A setter
 * then changes one field and hands the whole record to Write, which logs a failure and returns
 * normally, so the caller does not learn of it.
 */
#include "Frameworks/BuildTools/Config/BuildConfig.h"

#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/FileUtil.h"

namespace BuildTools {

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void Write(const BuildConfig& config) {
    std::string error;
    if (!engine::FileUtil::WriteAllTextAtomic(BuildConfig::FilePath(), engine::Json::ToJson(config),
                                              &error)) {
        engine::Debug::LogError("BuildConfig: " + error);
    }
}

}  // namespace

std::filesystem::path BuildConfig::FilePath() {
    std::filesystem::path data = engine::Application::persistentDataPath();
    // A path ending in a separator has an empty filename, and its parent_path only drops that
    // separator. "/data/game/" first becomes "/data/game", so the file lands in "/data"; without
    // this step it would land inside the data folder.
    if (data.filename().empty())
        data = data.parent_path();  // "…/number-game/" names the same folder
    return data.parent_path() / kFileName;
}

std::optional<BuildConfig> BuildConfig::GetSaveBuildConfig() {
    const std::filesystem::path path = FilePath();
    if (!engine::FileUtil::Exists(path)) {
        std::string error;
        if (!engine::FileUtil::WriteAllTextAtomic(path, "", &error))
            engine::Debug::LogError("BuildConfig: " + error);
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = engine::FileUtil::ReadAllText(path, &error);
    if (!text) {
        engine::Debug::LogError("BuildConfig: " + error);
        return std::nullopt;
    }
    // A file just created empty is a normal state, so it is sorted out here instead of reaching
    // the parser and being logged as an error.
    if (IsBlank(*text))
        return std::nullopt;
    std::optional<BuildConfig> config = engine::Json::FromJson<BuildConfig>(*text, &error);
    if (!config)
        engine::Debug::LogError(error);
    return config;
}

std::string BuildConfig::GetAdSubmodulePath() {
    auto config = GetSaveBuildConfig();
    return config ? config->adSubModulePath : std::string();
}

std::string BuildConfig::GetGradlePath() {
    auto config = GetSaveBuildConfig();
    return config ? config->gradlePath : std::string();
}

void BuildConfig::SaveAdSubmodulePath(const std::string& path) {
    // Starts from the stored record so that gradlePath survives the rewrite; with no readable
    // record it is written as empty.
    BuildConfig config = GetSaveBuildConfig().value_or(BuildConfig{});
    config.adSubModulePath = path;
    Write(config);
}

void BuildConfig::SaveGradlePath(const std::string& path) {
    BuildConfig config = GetSaveBuildConfig().value_or(BuildConfig{});
    config.gradlePath = path;
    Write(config);
}

}  // namespace BuildTools
