// Arbitrary referrer text: the split keeps every byte, each field is a single part's text
// between "=" signs or is reported missing its "=", and judging the fields never escapes
// the sandbox or crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/eval/EvalUtils.h"
#include "Frameworks/KozuGames/tracking/GoogleInstallPlugin.h"

// libFuzzer calls this many times in one process, so all the data built from one input is local. A
// broken rule ends the run through the trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using KozuGames::tracking::GoogleInstallPlugin;
    static const bool setUp = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)setUp;
    const std::string_view referrer(reinterpret_cast<const char*>(data), size);
    const auto parts = GoogleInstallPlugin::SplitReferrer(referrer);
    std::string joined;
    // The separator goes before each part but the first, so empty parts count: "a=1&&b=2" only
    // joins back if the split gave "a=1", "" and "b=2".
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i ? "&" : "") + parts[i];
    if (joined != referrer)
        __builtin_trap();

    KozuGames::eval::EvalValues values;
    const std::pair<const char*, const char*> fields[] = {
        {GoogleInstallPlugin::KEY_UTM_SOURCE, "utmSource"},
        {GoogleInstallPlugin::KEY_UTM_CONTENT, "utmContent"},
        {GoogleInstallPlugin::KEY_UTM_CAMPAIGN, "utmCampaign"},
        {GoogleInstallPlugin::KEY_ANID, "anId"},
        {GoogleInstallPlugin::KEY_UTM_MEDIUM, "utmMedium"}};
    for (const auto& [key, name] : fields) {
        const auto value = GoogleInstallPlugin::getData(key, parts);
        if (value &&
            (value->find('=') != std::string::npos || value->find('&') != std::string::npos))
            __builtin_trap();
        // A field may come back without a value only when its key occurs somewhere in the text; an
        // absent key must still yield a value.
        if (!value && referrer.find(key) == std::string_view::npos)
            __builtin_trap();
        // Storing "" for a missing value keeps all five names defined for the expression below.
        values[name] = value.value_or("");
    }
    // The result is ignored, since only getting through the evaluation matters here.
    KozuGames::eval::EvalUtils::EvalExpression2(
        "utmMedium == \"organic\" or (utmCampaign == \"\" and anId == \"\" and "
        "(utmSource == \"\" or utmSource == \"google-play\"))",
        values);
    return 0;
}
