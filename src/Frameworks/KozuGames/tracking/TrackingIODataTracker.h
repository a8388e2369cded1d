// The TrackingIO tracker: when the app has a TrackingIO key it starts KozuReYunTracker
// (the ReYun SDK and its mirror) at once, or on the hub's manual start when the app waits
// for one. It forwards no events.
#pragma once

#include <optional>
#include <string>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"

namespace KozuGames::tracking {

class TrackingIODataTracker : public Singleton::SingletonComponent<TrackingIODataTracker>,
                              public DataTracker {
  public:
    void init(const std::optional<std::string>& parameters) override;
    void doManualInit(bool manual = true) override;
    void login() override;
    void trackEvent(const std::string& eventName,
                    const std::optional<std::string>& label = std::nullopt,
                    const TrackParameters* parameters = nullptr,
                    const TrackParameters* atadInfoParameters = nullptr) override;
    void trackLevel(const std::string& type, const std::string& level) override;
    void userSet(const std::optional<std::string>& parameters = std::nullopt) override;
    void Register() override;

  private:
    static bool Enabled();
};

}  // namespace KozuGames::tracking
