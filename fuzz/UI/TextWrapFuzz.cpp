// Any text from translations, the server or a player, wrapped at any width: lines stay
// inside the text and together hold every character that is not a space or a line end
// exactly once, whether long words are cut or kept.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Engine/Render/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const float maxWidth = static_cast<float>(data[0] % 64) * 5;
    const bool cut = (data[0] & 0x40) != 0;
    const std::u32string text = engine::TextLayout::DecodeUtf8(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    auto width = [](size_t begin, size_t end) { return static_cast<float>(end - begin) * 10; };
    const auto lines = engine::TextLayout::Wrap(text, maxWidth, width, cut);
    std::vector<int> seen(text.size(), 0);
    for (const auto& line : lines) {
        if (line.begin > line.end || line.end > text.size())
            std::abort();
        for (size_t i = line.begin; i < line.end; ++i)
            ++seen[i];
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool blank = text[i] == U'\n' || engine::TextLayout::IsSpace(text[i]);
        if (seen[i] > 1 || (!blank && seen[i] != 1))
            std::abort();
    }
    return 0;
}
