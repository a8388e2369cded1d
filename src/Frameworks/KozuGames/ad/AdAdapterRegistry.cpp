#include "Frameworks/KozuGames/ad/AdAdapterRegistry.h"

#include <map>
#include <utility>

namespace KozuGames::ad {

namespace {

std::map<std::string, AdAdapterRegistry::Factory>& Factories() {
    static std::map<std::string, AdAdapterRegistry::Factory> factories;
    return factories;
}

}  // namespace

void AdAdapterRegistry::Register(const std::string& adapterName, Factory factory) {
    Factories()[adapterName] = std::move(factory);
}

std::unique_ptr<IAdAdapter> AdAdapterRegistry::Create(const std::string& adapterName) {
    auto found = Factories().find(adapterName);
    if (found == Factories().end() || !found->second)
        return nullptr;
    return found->second();
}

void AdAdapterRegistry::Reset() {
    Factories().clear();
}

}  // namespace KozuGames::ad
