// Percent-encoding of a value for a URL query or a form body: ASCII letters, digits and
// "-._~" stay, every other byte becomes "%XX" (upper-case hex), a space included.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string UrlEncode(std::string_view text);

}  // namespace engine
