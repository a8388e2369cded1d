// The desktop host's settings, read from two packaged text resources:
//  - "Configs/AndroidManifest": what the Android manifest holds for the game: "package",
//    "versionName" and the "metaData" object (e.g. "KZChannelID", "KZShow"); numbers and
//    bools in metaData read as their text, as the host plugin returns them;
//  - "Configs/DesktopHost": answers a phone gets from its services: "installReferrer" (the
//    text CheckApkSource delivers), "oaid", "longitudeAndLatitude", "adParameters" (the
//    AHPlugin's JSON text) and "storeUrl" (the page the rating prompt opens).
// The environment variable NUMBER_INSTALL_REFERRER overrides installReferrer, and
// SetReferrerOverride (the app's --referrer) overrides both. A missing or
// unreadable resource logs an error and leaves the defaults below; it never stops the game.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace KozuGames::android {

struct DesktopHostSettings {
    std::string packageName = "cn.kozu.number2048";
    std::string versionName = "1.0.0";
    std::map<std::string, std::string> metaData;

    std::string installReferrer;
    std::string oaid;
    std::string longitudeAndLatitude;
    std::string adParameters;
    std::string storeUrl;

    // Loaded on first use; a copy, so readers on other threads are safe.
    static DesktopHostSettings Current();
    // Reads the resources again (after a test registered other texts).
    static void Reload();
    // The referrer for this run whatever the resource and the environment say; nullopt
    // forgets it.
    static void SetReferrerOverride(std::optional<std::string> referrer);
    // Parses the two texts (either may be empty); problems go to `errors`.
    static DesktopHostSettings Parse(const std::string& manifestText, const std::string& hostText,
                                     std::string* errors);

    static constexpr const char* kManifestResource = "Configs/AndroidManifest";
    static constexpr const char* kHostResource = "Configs/DesktopHost";
    static constexpr const char* kReferrerEnvironment = "NUMBER_INSTALL_REFERRER";
};

}  // namespace KozuGames::android
