// An outside source that may replace the configuration document after it was parsed
// (enabled per document by `enableConfigLoader`). The loader first runs loadConfig and
// waits for its routine, then takes getConfig().
#pragma once

#include <string>

#include "Engine/Routines/Routine.h"

namespace KozuGames::Config {

class ThirdPartyConfigLoader {
  public:
    virtual ~ThirdPartyConfigLoader() = default;
    // The replacement document text.
    virtual std::string getConfig() = 0;
    // Fetches the replacement; `defaultConfig` is the document text just parsed and
    // `timeoutSeconds` the document's configLoaderTimeout.
    virtual engine::Routine loadConfig(std::string defaultConfig, float timeoutSeconds) = 0;
};

}  // namespace KozuGames::Config
