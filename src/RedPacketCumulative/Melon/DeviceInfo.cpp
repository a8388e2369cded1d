/*
 * Builds the device's identity record on the first call of Instance and hands out that same object
 * by reference from then on. The record and the two optional sources share one static guarded by a
 * lock, so setters, Reset and Instance may meet from different threads. A source set after the
 * gathering has no effect until Reset, because a stored record is not rebuilt.
 */
#include "RedPacketCumulative/Melon/DeviceInfo.h"

#include <exception>
#include <memory>
#include <mutex>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Utils/DeviceUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace RedPacketCumulative {

namespace {

struct Shared {
    std::mutex lock;
    std::unique_ptr<DeviceInfo> info;
    std::function<int()> languageSource;
    std::function<std::string()> advertisingIdSource;
};

Shared& State() {
    static Shared state;
    return state;
}

}  // namespace

const DeviceInfo& DeviceInfo::Instance() {
    Shared& state = State();
    {
        std::lock_guard lock(state.lock);
        if (state.info)
            return *state.info;
    }
    // Gathered outside the lock: the sources may call back into game code.
    auto info = std::make_unique<DeviceInfo>(Gather());
    // Two threads may both have gathered by now; the first to store wins and the other copy is
    // dropped, so callers share one object.
    std::lock_guard lock(state.lock);
    if (!state.info)
        state.info = std::move(info);
    return *state.info;
}

// Destroys the record, so a reference from an earlier Instance call must not be used afterwards.
// The sources stay set.
void DeviceInfo::Reset() {
    std::lock_guard lock(State().lock);
    State().info.reset();
}

void DeviceInfo::SetLanguageSource(std::function<int()> source) {
    std::lock_guard lock(State().lock);
    State().languageSource = std::move(source);
}

void DeviceInfo::SetAdvertisingIdSource(std::function<std::string()> source) {
    std::lock_guard lock(State().lock);
    State().advertisingIdSource = std::move(source);
}

DeviceInfo DeviceInfo::Gather() {
    using KozuGames::android::GamePlugin;
    using KozuGames::android::SystemInfo;
    // Copied under the lock and called after its release, so a source may itself call the setters
    // without a deadlock.
    std::function<int()> languageSource;
    std::function<std::string()> advertisingIdSource;
    {
        std::lock_guard lock(State().lock);
        languageSource = State().languageSource;
        advertisingIdSource = State().advertisingIdSource;
    }
    DeviceInfo info;
    info.Device = "android";
    info.DeviceType = SystemInfo::deviceModel();
    info.DeviceVersion = SystemInfo::operatingSystem();
    info.DeviceUDID = SystemInfo::deviceUniqueIdentifier();
    // A failed read leaves DeviceIdfa empty and the rest is still gathered.
    try {
        info.DeviceIdfa = KozuGames::Utils::DeviceUtils::getDeviceIdfa();
    } catch (const std::exception& error) {
        engine::Debug::LogError("DeviceInfo: Android ID unavailable: " +
                                GamePlugin::DescribeError(error));
    }
    info.AppVersion = SystemInfo::applicationVersion();
    info.DeviceIdfv = GamePlugin::GetAndroidID();
    if (advertisingIdSource)
        info.gps_adid = advertisingIdSource();
    info.language =
        languageSource ? languageSource() : RedEnvelopeManager::Instance()->GetLanguage();
    return info;
}

}  // namespace RedPacketCumulative
