/*
 * Turns a country code into its two-letter name by table lookup.
 */
#include "RedPacketCumulative/Melon/CountryWithCurrencyEnums.h"

std::optional<std::string_view> CountryWithCurrencyEnumsName(CountryWithCurrencyEnums country) {
    // Indexed by the enum's value, so the order must match the enum: MX = 8 picks entry 8, "MX".
    static constexpr std::string_view kNames[] = {"US", "ID", "IN", "PH", "VN", "CO", "BR", "CL",
                                                  "MX", "PE", "AR", "PK", "MA", "EG", "MY", "TH",
                                                  "RU", "KE", "NG", "GH", "TR", "ZA", "SA"};
    const int index = static_cast<int>(country);
    if (index < 0 || index >= static_cast<int>(std::size(kNames)))
        return std::nullopt;
    return kNames[index];
}
