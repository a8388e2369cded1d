// A scene with the cash layer's template registered, a chosen device language and a
// text table given as a registered text asset (the shipped tables are out of reach).
#pragma once

#include <string>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"

namespace RedPacketCumulative {

class LocalizationFixture : public engine::SceneFixture {
  protected:
    LocalizationFixture() : savedRoot_(engine::Resources::Root()) {
        engine::Resources::Reset();
        engine::Resources::SetRoot(NUMBER_TESTDATA_DIR);
        engine::PlayerPrefs::DeleteAll();
        LocalizationTemplates::Register();
        LanguageLocalizationManager::isDebugCurrLanguage = false;
        LanguageLocalizationManager::currentLanguage = 0;
        SetDeviceLanguage("en_US");
    }
    ~LocalizationFixture() override {
        KozuGames::Localization::DeviceLanguage::SetSource({});
        engine::Resources::Reset();
        engine::Resources::SetRoot(savedRoot_);
        engine::PlayerPrefs::DeleteAll();
    }

    static void SetDeviceLanguage(std::string language) {
        KozuGames::Localization::DeviceLanguage::SetSource(
            [language = std::move(language)] { return language; });
    }
    static void SetTable(std::string content) {
        engine::Resources::RegisterText(LanguageLocalizationManager::kResourceName,
                                        std::move(content));
    }
    // Drops the instance so the next GetInstance builds a fresh table.
    static void ForgetManager() {
        if (auto* manager = LanguageLocalizationManager::GetInstance())
            engine::GameObject::DestroyImmediate(manager->gameObject());
    }

  private:
    std::string savedRoot_;
};

}  // namespace RedPacketCumulative
