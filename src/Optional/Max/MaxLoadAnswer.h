// The ad backend's answers as the simulated SDK reads them: a load ("fill" with the ad's
// network, creative and revenue, or no fill with its code) and a counted impression (its
// revenue). Anything else, or a value out of range, is refused with the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Optional/Max/MaxSdkTypes.h"

namespace Optional::Max {

struct MaxLoadAnswer {
    bool fill = false;
    // A fill: the ad (its revenue is that of one impression) and its creative.
    MaxAdInfo info;
    MaxCreative creative;
    std::string impression;
    // No fill: the backend's code and message.
    int code = 0;
    std::string message;

    static std::optional<MaxLoadAnswer> Parse(std::string_view body, std::string* error = nullptr);
};

struct MaxImpressionAnswer {
    double revenue = 0;
    std::string precision;

    static std::optional<MaxImpressionAnswer> Parse(std::string_view body,
                                                    std::string* error = nullptr);
};

}  // namespace Optional::Max
