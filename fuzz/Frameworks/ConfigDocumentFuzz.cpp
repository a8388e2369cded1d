// Arbitrary text as the game configuration document, read the way the loader reads it:
// reading must never crash; a failure must say why; a document that reads must choose a
// configuration (when it has one) and write out and read back to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Number/Red/GameConfig.h"

namespace {

using Loader = KozuGames::Config::ConfigManager<Number::GameConfig>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool placeholdersSet = [] {
        KozuGames::Config::ConfigPlaceholders::Set("backend", "http://127.0.0.1:1");
        return true;
    }();
    (void)placeholdersSet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto group = Loader::ParseDocument(text, &error);
    if (!group) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (const std::string& label : {std::string(), std::string("UserA")}) {
        const Number::GameConfig* chosen = group->GetConfigByLabel(label);
        if ((chosen == nullptr) != group->configs.empty())
            std::abort();
    }
    const std::string written = engine::Json::ToJson(*group);
    auto again = Loader::ParseDocument(written, &error);
    if (!again || engine::Json::ToJson(*again) != written)
        std::abort();
    return 0;
}
