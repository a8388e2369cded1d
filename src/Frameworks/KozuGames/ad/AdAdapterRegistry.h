// The network adapters the strategies can build, by adapter class name ("MaxAdAdapter",
// "DebugAdAdapter"). The test network DebugAdAdapter is built in. A network that lives in
// an optional module registers itself when the app starts, so the strategies need not
// know it; a registration is only a constructor, so it holds no state of a game and may
// outlive one.
//
//   AdAdapterRegistry::Register("MaxAdAdapter", [] { return std::make_unique<MaxAdAdapter>(); });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class AdAdapterRegistry {
  public:
    using Factory = std::function<std::unique_ptr<IAdAdapter>()>;

    // A second registration of a name replaces the first.
    static void Register(const std::string& adapterName, Factory factory);
    // Null when no adapter has that name.
    static std::unique_ptr<IAdAdapter> Create(const std::string& adapterName);
    // Forgets every registration but the built-in ones (tests that register fakes).
    static void Reset();
};

}  // namespace KozuGames::ad
