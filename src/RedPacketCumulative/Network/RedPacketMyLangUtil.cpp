/*
 * Mixes text with a repeating key by XOR, for byte and 16-bit text alike; the four public calls
 * all run the one template Mix.
 */
#include "RedPacketCumulative/Network/RedPacketMyLangUtil.h"

namespace RedPacketCumulative {

namespace {

// Callers name Text, because it cannot be deduced from the arguments.
template <typename Text, typename View>
Text Mix(View content, View key) {
    Text out(content);
    if (key.empty())
        return out;
    size_t k = 0;
    for (auto& c : out) {
        // "A" with the key character "K" gives 0x41 ^ 0x4B = 0x0A, and XOR with 0x4B again
        // restores 0x41.
        c = static_cast<typename Text::value_type>(c ^ key[k]);
        if (++k == key.size())
            k = 0;
    }
    return out;
}

}  // namespace

std::string RedPacketMyLangUtil::Encrypt(std::string_view content, std::string_view secretKey) {
    return Mix<std::string>(content, secretKey);
}

std::string RedPacketMyLangUtil::Decrypt(std::string_view data, std::string_view secretKey) {
    return Mix<std::string>(data, secretKey);
}

std::u16string RedPacketMyLangUtil::Encrypt(std::u16string_view content,
                                            std::u16string_view secretKey) {
    return Mix<std::u16string>(content, secretKey);
}

std::u16string RedPacketMyLangUtil::Decrypt(std::u16string_view data,
                                            std::u16string_view secretKey) {
    return Mix<std::u16string>(data, secretKey);
}

}  // namespace RedPacketCumulative
