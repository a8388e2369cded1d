// Paths the build tools remember between runs, kept as JSON in "KZHDBuildConfig.txt" in
// the parent folder of the app's data folder (engine::Application::persistentDataPath()).
// A missing file is created empty; an empty file reads as no record; an unreadable one
// logs why and reads as no record. Saving rewrites the whole record atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Json/JsonRecord.h"

namespace BuildTools {

struct BuildConfig {
    std::string adSubModulePath;
    std::string gradlePath;

    static std::optional<BuildConfig> GetSaveBuildConfig();
    static std::string GetAdSubmodulePath();
    static std::string GetGradlePath();
    static void SaveAdSubmodulePath(const std::string& path);
    static void SaveGradlePath(const std::string& path);

    static std::filesystem::path FilePath();
    static constexpr const char* kFileName = "KZHDBuildConfig.txt";
};
JSON_RECORD(BuildConfig, adSubModulePath, gradlePath)

}  // namespace BuildTools
