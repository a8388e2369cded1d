// The two UTF-8 questions the transport asks of reply texts.
#pragma once

#include <string_view>

namespace RedPacketCumulative {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` without its first `count` characters, where a character is one UTF-16 code unit as
// the reply texts were counted by the server side (a character outside the BMP counts two,
// and is dropped whole once either of its halves is). Malformed bytes count one each.
std::string_view DropLeadingCharacters(std::string_view text, size_t count);

}  // namespace RedPacketCumulative
