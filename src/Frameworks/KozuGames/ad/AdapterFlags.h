// What a child adapter's configuration lets it serve, for the strategies' walks. A child
// that is itself a strategy has no configuration and serves no kind.
#pragma once

#include <optional>

#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

inline bool Serves(IAdAdapter& adapter, bool Config::AdConfig::*flag) {
    const std::optional<Config::AdConfig> config = adapter.getConfig();
    return config && (*config).*flag;
}

inline bool ServesImageInterstitials(IAdAdapter& adapter) {
    const std::optional<Config::AdConfig> config = adapter.getConfig();
    return config && !config->imageInterstitialID.empty();
}

}  // namespace KozuGames::ad
