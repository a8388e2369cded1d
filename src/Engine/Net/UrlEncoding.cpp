/*
 * Encodes byte by byte with no state kept, so a multi-byte UTF-8 character becomes one escape per
 * byte and empty text gives an empty string.
 */
#include "Engine/Net/UrlEncoding.h"

namespace engine {

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // Not std::isalnum: it follows the locale, and a query must not.
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble first: a space, 0x20, gives "%20". The unsigned loop variable keeps both
            // indexes within 0..15.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
