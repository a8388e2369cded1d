// The update prompt settings of the iOS build; the Android game does not read them.
#pragma once

#include <string>

#include "Engine/Json/JsonRecord.h"

namespace BuildTools {

struct IosUpdateConfig {
    bool updateOn = false;
    std::string newVersion = "0.0";
    std::string updateTitle = "更新版本";
    std::string updateDesc = "发现新版本，是否更新?";
    bool forceUpdate = false;
    std::string updateURL;
};
JSON_RECORD(IosUpdateConfig, updateOn, newVersion, updateTitle, updateDesc, forceUpdate, updateURL)

// Version checks of the iOS build; it has no members of its own.
class VersionCheckUtils {};

}  // namespace BuildTools
