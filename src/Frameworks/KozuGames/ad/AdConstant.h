// How adapters are named and built: the strategy the app settings choose, and a network
// adapter made by name from its configuration.
//
//   std::unique_ptr<IAdapterFactory> factory = AdConstant::GetAdapterFactory(AdLoadType::Percent);
//   if (factory->Init(adConfigs)) root = factory->GetAdapter();
#pragma once

#include <memory>
#include <string>

#include "Frameworks/KozuGames/ad/AdLoadType.h"
#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class AdConstant {
  public:
    AdConstant() = delete;

    using AdLoadType = ad::AdLoadType;

    // PercentAdAdapter for Percent, PercentEachAdAdapter for PercentEach and
    // CompositeAdAdapter for every other value.
    static std::unique_ptr<IAdapterFactory> GetAdapterFactory(AdLoadType loadType);

    // The adapter class of a network key: "max" -> "MaxAdAdapter", "" -> "AdAdapter".
    static std::string AdapterName(const std::string& adID);
    // The registered adapter named after `config.adID`, started with the configuration;
    // null when no adapter has that name.
    static std::unique_ptr<IAdAdapter> CreateAdapter(const Config::AdConfig& config);
};

}  // namespace KozuGames::ad
