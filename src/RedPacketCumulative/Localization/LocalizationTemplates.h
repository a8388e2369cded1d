// Registers the object template "LanguageLocalizationManager" (an object carrying the
// cash layer's text table) with engine::Resources. The app calls it once at start, before
// the first text lookup.
#pragma once

namespace RedPacketCumulative {

class LocalizationTemplates {
  public:
    LocalizationTemplates() = delete;
    static void Register();
};

}  // namespace RedPacketCumulative
