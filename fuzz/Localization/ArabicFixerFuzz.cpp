// Arbitrary bytes through the Arabic shaper (the first byte picks the options): the
// result keeps the number of lines, is well-formed UTF-8 whenever it was rewritten, holds
// no tashkeel when that is hidden, and text without right-to-left letters comes back as it
// was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Render/TextLayout.h"
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"

using KozuGames::Arabic::ArabicFixer;

namespace {

// Every block with right-to-left letters, and the right-to-left mark.
bool MayHoldRightToLeft(const std::u32string& text) {
    for (char32_t c : text) {
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
            (c >= 0x1E800 && c <= 0x1EFFF) || c == 0x200F)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool showTashkeel = data[0] & 1;
    const bool useHinduNumbers = data[0] & 2;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string output = ArabicFixer::Fix(input, showTashkeel, useHinduNumbers);
    const std::u32string inputText = engine::TextLayout::DecodeUtf8(input);
    const std::u32string outputText = engine::TextLayout::DecodeUtf8(output);

    if (std::count(output.begin(), output.end(), '\n') !=
        std::count(input.begin(), input.end(), '\n'))
        std::abort();
    if (!useHinduNumbers && !MayHoldRightToLeft(inputText) && output != input)
        std::abort();
    if (output != input) {
        std::string reencoded;
        for (char32_t c : outputText)
            engine::TextLayout::AppendUtf8(reencoded, c);
        if (reencoded != output)
            std::abort();
    }
    if (!showTashkeel && output != input) {
        for (char32_t c : outputText) {
            if (ArabicFixer::IsTashkeel(c))
                std::abort();
        }
    }
    return 0;
}
