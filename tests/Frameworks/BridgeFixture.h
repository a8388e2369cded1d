// A fresh scene, a temporary data folder, in-memory PlayerPrefs and the default desktop
// host for each test. The web opener is replaced by a recorder, so no test starts a
// browser; logging is switched back on afterwards (the app settings may switch it off).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Engine/Core/SceneFixture.h"
#include "../Engine/Storage/TempDir.h"
#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/AndroidHost.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"
#include "Frameworks/KozuGames/android/DesktopHostSettings.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/android/WebOpener.h"

namespace frameworks::testing {

class BridgeFixture : public engine::SceneFixture {
  protected:
    BridgeFixture() {
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath((dir.path() / "data").string());
        engine::Resources::Reset();
        ResetBridge();
        KozuGames::android::WebOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    ~BridgeFixture() override {
        ResetBridge();
        KozuGames::android::WebOpener::SetLauncher(nullptr);
        KozuGames::android::WebOpener::SetProgram("");
        engine::Resources::Reset();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        engine::Debug::SetLogEnabled(true);
    }

    static void ResetBridge() {
        KozuGames::android::AndroidHost::RestoreDefaults();
        KozuGames::android::DesktopHost::ResetState();
        KozuGames::android::DesktopHostSettings::Reload();
        KozuGames::android::SystemInfo::SetMachineIdSources({});
        KozuGames::android::SystemInfo::ResetCache();
        KozuGames::android::GamePlugin::SetNativeTipsSwitch(nullptr);
        KozuGames::Utils::GameUtils::SetClock(nullptr);
        BuildTools::AppConfig::ResetInstance();
        BuildTools::AppConfig::SetQuitHandler(nullptr);
    }

    // Registers the two desktop host resources and reads them.
    static void UseHostSettings(const std::string& manifest, const std::string& host) {
        engine::Resources::RegisterText(KozuGames::android::DesktopHostSettings::kManifestResource,
                                        manifest);
        engine::Resources::RegisterText(KozuGames::android::DesktopHostSettings::kHostResource,
                                        host);
        KozuGames::android::DesktopHostSettings::Reload();
    }

    engine::testing::TempDir dir;
    engine::LogCapture log;
    std::vector<std::vector<std::string>> launched;
};

}  // namespace frameworks::testing
