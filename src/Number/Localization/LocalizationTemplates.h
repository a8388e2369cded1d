// Registers the object template "LanguageLocalization" (an object carrying the puzzle's
// text table) with engine::Resources. The app calls it once at start, with the cash
// layer's RedPacketCumulative::LocalizationTemplates::Register.
#pragma once

namespace kozu {

class LocalizationTemplates {
  public:
    LocalizationTemplates() = delete;
    static void Register();
};

}  // namespace kozu
