// The cash layer's languages, in the column order of its text table "RedLocalization"
// (column n + 1 holds the text for value n).
#pragma once

#include <string_view>

namespace RedPacketCumulative {

enum class NativeLanguage { CH = 0, EN, PT, SP, VN, TH, PH, MY, ID, TR, SA };

inline constexpr int kNativeLanguageCount = 11;

// "CH", "EN" ... "SA".
const char* NativeLanguageName(NativeLanguage language);

// The language a device language text selects: the first of these fragments it contains,
// ignoring case, decides: "cn", "jp" -> EN; "pt" -> PT; "kr" -> EN; "in" -> ID; "th" -> TH;
// "fil" -> PH; "vi" -> VN; "ms" -> MY; "es" -> SP; "tr" -> TR; "ar" -> SA; none -> EN.
// CH is never chosen.
NativeLanguage NativeLanguageFromDeviceText(std::string_view deviceLanguage);

}  // namespace RedPacketCumulative
