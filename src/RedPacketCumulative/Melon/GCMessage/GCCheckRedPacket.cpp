/*
 * Defines the JSON conversion of the envelope reply and the strict parsing of its balance text.
 * For example " +12.50 " gives 12.5, while "1,000" throws because parsing stops at the comma.
 */
#include "RedPacketCumulative/Melon/GCMessage/GCCheckRedPacket.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "Engine/Json/JsonRecord.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, GCCheckRedPacket, currentMoneyStr, redMoney)

float GCCheckRedPacket::currentMoney() const {
    std::string_view text = currentMoneyStr;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Rejects empty text, leftover characters such as a currency sign, and "inf" or "nan", which
    // from_chars accepts.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw std::invalid_argument("currentMoneyStr is not a number: \"" + currentMoneyStr + "\"");
    }
    return value;
}

}  // namespace RedPacketCumulative
