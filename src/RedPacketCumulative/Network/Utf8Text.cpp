/*
 * Walks UTF-8 text one sequence at a time: SequenceLength judges a sequence, IsValidUtf8 stops at
 * the first malformed one, and DropLeadingCharacters steps over it.
 */
#include "RedPacketCumulative/Network/Utf8Text.h"

#include <cstdint>

namespace RedPacketCumulative {

namespace {

// Length of the well-formed sequence at `text[at]`, or 0 when it is malformed.
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
    // counts as malformed.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 where two-byte forms begin, so it is overlong; E2 82 AC
    // gives 0x20AC and passes.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t length = SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string_view DropLeadingCharacters(std::string_view text, size_t count) {
    size_t at = 0;
    size_t dropped = 0;
    while (dropped < count && at < text.size()) {
        size_t length = SequenceLength(text, at);
        if (length == 0)
            length = 1;
        // Four-byte sequences are the ones above U+FFFF. With a count of 1 such a character still
        // goes whole, leaving dropped at 2.
        dropped += length == 4 ? 2 : 1;
        at += length;
    }
    return text.substr(at);
}

}  // namespace RedPacketCumulative
