// Sealing of reward-server message bodies. A body is the standard Base64 text (RFC 4648
// alphabet, "=" padding, no line breaks) of the UTF-8 JSON, mixed with the key
// SecretKey + timestamp text (RedPacketMyLangUtil); unsealing is the reverse. Both directions
// are one pass: Base64 and the key stream are fused. Decoding is strict (canonical padding,
// no whitespace, zero trailing bits), so one payload has exactly one sealed form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RedPacketCumulative {

struct UnsealResult {
    bool ok = false;
    std::string payload;  // the decoded bytes (the JSON text) when ok
    std::string error;    // why unsealing failed, without any key material
};

class MessageSeal {
  public:
    // The mixing key of one message: the secret key followed by its timestamp text.
    static std::string Key(std::string_view secretKey, std::string_view timestamp);

    static std::string Seal(std::string_view json, std::string_view secretKey,
                            std::string_view timestamp);
    // An empty body unseals to an empty payload.
    static UnsealResult Unseal(std::string_view body, std::string_view secretKey,
                               std::string_view timestamp);

    // Plain codec with the same rules (no key).
    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text,
                                                   std::string* error = nullptr);
    static size_t EncodedLength(size_t byteCount) { return (byteCount + 2) / 3 * 4; }
};

}  // namespace RedPacketCumulative
