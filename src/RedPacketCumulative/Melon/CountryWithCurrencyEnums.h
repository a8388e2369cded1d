// The reward server's country codes (the player's country in the login and template
// messages). Global, like the other code tables of the game's data.
#pragma once

#include <optional>
#include <string_view>

enum class CountryWithCurrencyEnums : int {
    US = 0,
    ID = 1,
    IN = 2,
    PH = 3,
    VN = 4,
    CO = 5,
    BR = 6,
    CL = 7,
    MX = 8,
    PE = 9,
    AR = 10,
    PK = 11,
    MA = 12,
    EG = 13,
    MY = 14,
    TH = 15,
    RU = 16,
    KE = 17,
    NG = 18,
    GH = 19,
    TR = 20,
    ZA = 21,
    SA = 22,
};

// "MX" for MX; nullopt for values outside 0..22.
std::optional<std::string_view> CountryWithCurrencyEnumsName(CountryWithCurrencyEnums country);
