// The settings of one language of a build: "cn" or "en", and the remote configuration
// address as a format text ({0}: the version, {1}: Unix milliseconds).
#pragma once

#include <string>

#include "Engine/Json/JsonRecord.h"

namespace BuildTools {

struct LocalizedConfig {
    std::string lang;
    std::string configURL;
    std::string logo;
    std::string iosLangName;
    std::string applicationName;
    std::string talkingDataKey;
};
JSON_RECORD(LocalizedConfig, lang, configURL, logo, iosLangName, applicationName, talkingDataKey)

}  // namespace BuildTools
