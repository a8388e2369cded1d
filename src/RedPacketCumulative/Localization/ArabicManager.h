// Right-to-left presentation for an Arabic device (the cash layer's device language SA):
// windows are mirrored as a whole while their texts are mirrored back, so layouts read
// right to left and glyphs stay readable; dynamic texts are shaped for display. For any
// other language every call does nothing or returns its input.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class RectTransform;
}

namespace RedPacketCumulative {

class ArabicManager {
  public:
    ArabicManager() = delete;

    // The device language is Arabic (LanguageLocalizationManager::GetNativeSystem() == SA).
    static bool IsArabic();

    // flipParent, then flipSon.
    static void flipFamily(engine::RectTransform* root);
    // Negates the x scale of `root`.
    static void flipParent(engine::RectTransform* root);
    // Every Text under `root` (itself and inactive ones included): pivot to the centre, x
    // scale negated, middle-left and middle-right alignment swapped (others kept).
    static void flipSon(engine::RectTransform* root);
    // Shaped for display: contextual forms, no tashkeel, Western digits.
    static std::string fitText(std::string_view content);
};

}  // namespace RedPacketCumulative
