// Rich-text markup from translations and player names: any bytes must parse without a
// crash, and parsing only ever removes tags (never invents text).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Engine/UI/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = engine::RichText::Parse(text, engine::Color::white());
    size_t total = 0;
    for (const auto& run : runs)
        total += run.utf8.size();
    if (total > text.size())
        std::abort();
    if (text.find('<') == std::string_view::npos && total != text.size())
        std::abort();
    return 0;
}
