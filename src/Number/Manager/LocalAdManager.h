// The thin facade through which the puzzle (and the cash layer) ask for a rewarded video
// or an interstitial: it checks availability with the ad manager, builds the show
// listener, shows the "视频失败" tip when no video is ready, and runs the caller's reward
// action exactly when the ad layer reports the video closed with its reward. Every request
// names the scene object that asked (the window or item whose callback it is): when that
// object is destroyed before the ad closes, its callback is dropped.
//
//   LocalAdManager::Instance()->ShowRewardVideo(*this, "prop", [this] { GrantProp(); }, true);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"
#include "Frameworks/KozuGames/ad/AdManagerAccess.h"

namespace engine {
class Object;
}

namespace Number {

class LocalAdManager : public SimplenessMonoSingle<LocalAdManager> {
  public:
    using Action = std::function<void()>;
    using PriceAction = std::function<void(const KozuGames::ad::AdInfo&)>;

    // Consecutive refused requests that asked for a tip; a shown video resets it.
    int failedShowCount = 0;

    // The tip shown when no video is ready (TipsManager.ShowTips of the cash layer); by
    // default the puzzle's toast.
    std::function<void(const std::string& text)> showTips;

    bool ShowRewardVideo(const engine::Object& owner, const std::string& position, Action callback,
                         bool needTips);
    bool ShowRewardVideo(const engine::Object& owner, const std::string& position,
                         PriceAction priceCallback, bool needTips);
    bool ShowRewardVideoBase(const engine::Object& owner, const std::string& position,
                             Action callback, PriceAction priceCallback, bool needTips);
    bool ShowInterstitialVideo(const engine::Object& owner, const std::string& position,
                               Action callback);
    bool ShowImageInterstitialVideo(const engine::Object& owner, const std::string& position,
                                    Action callback);
    // The app-open ad.
    void ShowSplash();

    // The ad manager the facade talks to (never null: by default the shared AdManager).
    KozuGames::ad::AdManagerAccess& adManager();
    static void SetAdManager(std::shared_ptr<KozuGames::ad::AdManagerAccess> manager);

  private:
    static std::shared_ptr<KozuGames::ad::AdManagerAccess>& Manager();
};

}  // namespace Number
