// The key-stream mixing of sealed reward messages: every character code of the content is
// XORed with the key's character at the same position modulo the key length. The same call
// mixes and unmixes. The protocol only mixes ASCII text, for which the byte form and the
// 16-bit character form give the same result; the character form exists for callers that
// hold UTF-16 text.
#pragma once

#include <string>
#include <string_view>

namespace RedPacketCumulative {

class RedPacketMyLangUtil {
  public:
    // An empty key leaves the content unchanged (there is nothing to mix with).
    static std::string Encrypt(std::string_view content, std::string_view secretKey);
    static std::string Decrypt(std::string_view data, std::string_view secretKey);

    static std::u16string Encrypt(std::u16string_view content, std::u16string_view secretKey);
    static std::u16string Decrypt(std::u16string_view data, std::u16string_view secretKey);
};

}  // namespace RedPacketCumulative
