// Re-shows the app-open ad when the app returns to the foreground: on start it hands a
// SplashApplicationStateListener to the host (MyApplication.setStateListener). A shared
// scene object that survives scene changes; the ad manager creates it when its first ad
// configuration asks for the app-open ad and for re-entry.
#pragma once

#include <memory>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/ad/SplashApplicationStateListener.h"

namespace KozuGames::ad {

class ReenterAd : public Singleton::SingletonComponent<ReenterAd> {
  public:
    static constexpr const char* kApplicationClass = "cn.kozu.game.android.MyApplication";

    // Makes the shared object (once) and gives it a new foreground listener.
    static ReenterAd* Create();

    void Start() override;

    std::shared_ptr<SplashApplicationStateListener> listener;
};

}  // namespace KozuGames::ad
