// The puzzle's languages, in the column order of its text table "GameLocalization"
// (column n + 1 holds the text for value n). The order differs from the cash layer's.
#pragma once

#include "RedPacketCumulative/Localization/NativeLanguage.h"

namespace kozu {

enum class NativeLanguage { CN = 0, EN, TH, VN, PT, SP, MY, ID, PH, TR, SA };

// "CN", "EN" ... "SA".
const char* NativeLanguageName(NativeLanguage language);
// The same language in the puzzle's order (the cash layer's CH is the puzzle's CN).
NativeLanguage FromCashLayerLanguage(RedPacketCumulative::NativeLanguage language);

}  // namespace kozu
