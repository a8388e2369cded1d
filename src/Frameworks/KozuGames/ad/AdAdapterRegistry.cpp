#include "Frameworks/KozuGames/ad/AdAdapterRegistry.h"

#include <map>
#include <utility>

#include "Frameworks/KozuGames/ad/DebugAdAdapter.h"

namespace KozuGames::ad {

namespace {

using FactoryMap = std::map<std::string, AdAdapterRegistry::Factory>;

// The networks built into the framework: every game and every test has them without a
// registration call, and a reset keeps them.
FactoryMap BuiltIns() {
    return {{"DebugAdAdapter", [] { return std::make_unique<DebugAdAdapter>(); }}};
}

FactoryMap& Factories() {
    static FactoryMap factories = BuiltIns();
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
    Factories() = BuiltIns();
}

}  // namespace KozuGames::ad
