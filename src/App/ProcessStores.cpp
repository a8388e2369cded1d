/*
 * Returns process-wide state to its starting values in layers, from the users down to what they
 * use: tweens and scene objects, then the puzzle, the reward layer, the framework and last the
 * engine's own services. A new static store belongs in the group of its layer, after whatever
 * still uses it while being torn down.
 */
#include "App/ProcessStores.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/SortingLayer.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/NetWork/ErrorReport.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/tracking/GoogleInstallPlugin.h"
#include "Frameworks/KozuGames/tracking/KozuReYunTracker.h"
#include "Frameworks/KozuGames/tracking/sdk/Adjust.h"
#include "Frameworks/KozuGames/tracking/sdk/ReYunTracking.h"
#include "Frameworks/KozuGames/tracking/sdk/ThinkingDataStandIn.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Manager/GameManager.h"
#include "Number/Red/GameConfig.h"
#include "RedPacketCumulative/Melon/DeviceInfo.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/NetworkManager.h"

namespace app {

// Checks nothing before it acts, so each call runs the whole sequence whether or not a game ran
// before. It takes no lock of its own and must not overlap a running game.
void ProcessStores::Reset() {
    // Objects first: their destruction may still reach the stores below.
    engine::DOTween::Clear();
    engine::Scene::ResetActive();
    frameworks::HolderResets::RunAll();

    // The puzzle.
    Number::GameManager::hooks = {};
    Number::BoardOutlets::Reset();
    Number::NumberItemLook::Reset();

    // The reward layer.
    RedPacketCumulative::NetworkManager::Reset();
    RedPacketCumulative::DeviceInfo::Reset();
    // Like hooks above, a static member overwritten with an empty value, so nothing the last game
    // put there stays reachable through it.
    RedPacketCumulative::RedEnvelopeManager::screen = {};

    // The framework.
    KozuGames::Config::ConfigManager<Number::GameConfig>::ResetInstance();
    KozuGames::Config::GameConfigHelper::Reset();
    KozuGames::Config::ConfigPlaceholders::Clear();
    BuildTools::AppConfig::ResetInstance();
    KozuGames::Thread::MainThreadDispatcher::Clear();
    KozuGames::Net::ErrorReport::Reset();
    // Null takes out the source, and on the next line the clock, that an earlier game may have
    // set.
    KozuGames::tracking::GoogleInstallPlugin::SetOrganicExpressionSource(nullptr);
    KozuGames::tracking::GoogleInstallPlugin::SetClock(nullptr);
    // HostToastOverlay::OnDestroy calls into DesktopHost, so the host's state is reset after the
    // scene's objects.
    KozuGames::android::DesktopHost::ResetState();
    KozuGames::android::SystemInfo::ResetCache();
    KozuGames::tracking::sdk::Adjust::Reset();
    KozuGames::tracking::sdk::ReYunTracking::Reset();
    KozuGames::tracking::sdk::ThinkingDataStandIn::Reset();
    KozuGames::tracking::KozuReYunTracker::ResetAllUserInfo();

    // The engine.
    engine::HttpClient::CloseMain();
    engine::HttpClient::SetMainSettleSeconds(0);
    // Closed while the persistent data path, replaced two lines below, is still the one this game
    // used.
    engine::PlayerPrefs::Close();
    engine::Resources::Reset();
    engine::Application::SetPersistentDataPath("");
    engine::SortingLayer::ResetToDefault();
    engine::Time::Reset();
    engine::Input::Reset();
}

}  // namespace app
