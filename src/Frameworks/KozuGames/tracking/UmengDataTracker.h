// A tracker for Umeng through the host's Umeng plugin ("cn.kozu.plugin.UmengPlugin"):
// init starts it with the app's Umeng key and channel; it forwards no events. No build
// registers it today.
#pragma once

#include <optional>
#include <string>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"

namespace KozuGames::tracking {

class UmengDataTracker : public Singleton::SingletonComponent<UmengDataTracker>,
                         public DataTracker {
  public:
    static constexpr const char* kPluginClass = "cn.kozu.plugin.UmengPlugin";

    void init(const std::optional<std::string>& parameters) override;
    void doManualInit(bool = true) override {}
    void login() override {}
    void trackEvent(const std::string&, const std::optional<std::string>& = std::nullopt,
                    const TrackParameters* = nullptr, const TrackParameters* = nullptr) override {}
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::optional<std::string>& = std::nullopt) override {}
    void Register() override {}
};

}  // namespace KozuGames::tracking
