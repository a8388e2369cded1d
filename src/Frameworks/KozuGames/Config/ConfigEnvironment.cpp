/*
 * Gathers the loader's outside inputs behind static calls. It keeps no state of its own, so each
 * call asks the underlying source again.
 */
#include "Frameworks/KozuGames/Config/ConfigEnvironment.h"

#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"

namespace KozuGames::Config {

std::string ConfigEnvironment::DownloadVersion() {
    const BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
    // Without an AppConfig instance the host's version is used as well.
    if (appConfig && appConfig->versionSource == "dy")
        return appConfig->version;
    return android::SystemInfo::applicationVersion();
}

int64_t ConfigEnvironment::CurrentTimeMillis() {
    return Utils::GameUtils::CurrentTimeMillis();
}

std::string ConfigEnvironment::GetUserLabel() {
    // An absent label and one stored as empty look the same to the caller.
    return Utils::GameUtils::GetUserLabel().value_or("");
}

void ConfigEnvironment::SetUserLabel(const std::string& label) {
    engine::PlayerPrefs::SetString(Utils::GameUtils::kUserLabelKey, label);
}

}  // namespace KozuGames::Config
