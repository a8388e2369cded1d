/*
 * Names the puzzle's languages and translates the cash layer's enum into the puzzle's, value by
 * value.
 */
#include "Number/Localization/NativeLanguage.h"

namespace kozu {

const char* NativeLanguageName(NativeLanguage language) {
    static constexpr const char* kNames[] = {"CN", "EN", "TH", "VN", "PT", "SP",
                                             "MY", "ID", "PH", "TR", "SA"};
    auto index = static_cast<int>(language);
    // The table is indexed by enum value, so VN = 3 reads kNames[3]. A value outside the range
    // gives "?", and kNativeLanguageCount must not exceed the eleven names.
    return index >= 0 && index < RedPacketCumulative::kNativeLanguageCount ? kNames[index] : "?";
}

NativeLanguage FromCashLayerLanguage(RedPacketCumulative::NativeLanguage language) {
    using Cash = RedPacketCumulative::NativeLanguage;
    // Matched by name because the two enums number their languages differently; a plain cast would
    // pick another language. A value that matches no case falls through to EN.
    switch (language) {
        case Cash::CH:
            return NativeLanguage::CN;
        case Cash::EN:
            return NativeLanguage::EN;
        case Cash::PT:
            return NativeLanguage::PT;
        case Cash::SP:
            return NativeLanguage::SP;
        case Cash::VN:
            return NativeLanguage::VN;
        case Cash::TH:
            return NativeLanguage::TH;
        case Cash::PH:
            return NativeLanguage::PH;
        case Cash::MY:
            return NativeLanguage::MY;
        case Cash::ID:
            return NativeLanguage::ID;
        case Cash::TR:
            return NativeLanguage::TR;
        case Cash::SA:
            return NativeLanguage::SA;
    }
    return NativeLanguage::EN;
}

}  // namespace kozu
