// The ad backend's answers as the simulated SDK reads them: arbitrary bytes never crash
// the reader, a refusal always says why, and whatever is taken holds only values the SDK
// can use (a fill names its impression, times and revenue stay in range).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Optional/Max/MaxLoadAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Optional::Max::MaxImpressionAnswer;
    using Optional::Max::MaxLoadAnswer;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string error;
    auto load = MaxLoadAnswer::Parse(bytes, &error);
    if (!load && error.empty())
        std::abort();
    if (load && load->fill) {
        const auto& creative = load->creative;
        if (load->impression.empty() || !std::isfinite(load->info.Revenue) ||
            load->info.Revenue < 0 || creative.seconds < 0 || creative.seconds > 600 ||
            creative.skipAfterSeconds < 0 || creative.skipAfterSeconds > 600 ||
            (creative.kind != "video" && creative.kind != "image"))
            std::abort();
    }

    error.clear();
    auto impression = MaxImpressionAnswer::Parse(bytes, &error);
    if (!impression && error.empty())
        std::abort();
    if (impression && (!std::isfinite(impression->revenue) || impression->revenue < 0))
        std::abort();
    return 0;
}
