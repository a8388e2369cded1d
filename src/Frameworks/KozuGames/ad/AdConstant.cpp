/*
 * Turns configuration values into adapter objects: an AdLoadType selects the factory that combines
 * the networks, and a network's adID becomes a class name that AdAdapterRegistry looks up.
 */
#include "Frameworks/KozuGames/ad/AdConstant.h"

#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/ad/AdAdapterRegistry.h"
#include "Frameworks/KozuGames/ad/CompositeAdAdapter.h"
#include "Frameworks/KozuGames/ad/PercentAdAdapter.h"
#include "Frameworks/KozuGames/ad/PercentEachAdAdapter.h"

namespace KozuGames::ad {

std::unique_ptr<IAdapterFactory> AdConstant::GetAdapterFactory(AdLoadType loadType) {
    switch (loadType) {
        case AdLoadType::Percent:
            return std::make_unique<PercentAdAdapter>();
        case AdLoadType::PercentEach:
            return std::make_unique<PercentEachAdAdapter>();
        default:
            return std::make_unique<CompositeAdAdapter>();
    }
}

std::string AdConstant::AdapterName(const std::string& adID) {
    return Utils::GameUtils::Capitialize(adID) + "AdAdapter";
}

std::unique_ptr<IAdAdapter> AdConstant::CreateAdapter(const Config::AdConfig& config) {
    std::unique_ptr<IAdAdapter> adapter = AdAdapterRegistry::Create(AdapterName(config.adID));
    // An adID with no registered class leaves the pointer null; init is then skipped and the
    // caller receives the null, which it has to test for.
    if (adapter)
        adapter->init(config.appID, config.appKey, config);
    return adapter;
}

}  // namespace KozuGames::ad
