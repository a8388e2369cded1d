// Arbitrary text as the app settings "Configs/AppConfig" (and as the desktop host's
// manifest and settings): loading either leaves no instance or gives settings whose
// look-ups and start-up results hold together; nothing crashes and nothing quits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/android/DesktopHostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleEnabled(false);
        BuildTools::AppConfig::SetQuitHandler([] {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string errors;
    KozuGames::android::DesktopHostSettings::Parse(text, text, &errors);

    engine::Resources::RegisterText(BuildTools::AppConfig::kResource, text);
    BuildTools::AppConfig::ResetInstance();
    BuildTools::AppConfig* config = BuildTools::AppConfig::Instance();
    engine::Debug::SetLogEnabled(true);
    if (!config)
        return 0;
    const bool hasLocalized = !config->localizedConfigs.empty();
    if ((config->GetLocalizedConfig() != nullptr) != hasLocalized ||
        (config->GetLocalizedConfig("cn") != nullptr) != hasLocalized) {
        __builtin_trap();
    }
    if (config->GetTrackingIOEvent("a#T#b") != "ab" || config->GetThinkingdatEvent("#S#") != "")
        __builtin_trap();
    for (const auto& [name, mapped] : config->trackingIOEventDict) {
        if (config->GetTrackingIOEvent(name) != mapped && name.find("#T#") == std::string::npos)
            __builtin_trap();
    }
    config->GetAdjustTrackEvent("Withdraw");
    config->GetFakeOrRealApplicationID();
    config->GetChannelID();
    return 0;
}
