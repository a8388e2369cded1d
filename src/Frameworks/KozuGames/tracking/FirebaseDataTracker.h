// A tracker for Firebase Analytics through the host's Firebase plugin
// ("cn.kozu.plugin.FirebasePlugin"): init starts it, events go out with their parameters
// as a JSON object text. No build registers it today, so it sends nothing.
#pragma once

#include <optional>
#include <string>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"

namespace KozuGames::tracking {

class FirebaseDataTracker : public Singleton::SingletonComponent<FirebaseDataTracker>,
                            public DataTracker {
  public:
    static constexpr const char* kPluginClass = "cn.kozu.plugin.FirebasePlugin";

    void init(const std::optional<std::string>& parameters) override;
    void doManualInit(bool = true) override {}
    void login() override {}
    void trackEvent(const std::string& eventName,
                    const std::optional<std::string>& label = std::nullopt,
                    const TrackParameters* parameters = nullptr,
                    const TrackParameters* atadInfoParameters = nullptr) override;
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::optional<std::string>& = std::nullopt) override {}
    void Register() override {}
};

}  // namespace KozuGames::tracking
