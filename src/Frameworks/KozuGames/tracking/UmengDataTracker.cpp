/*
 * Hands the app's Umeng key and channel id to the Java plugin's static init, together with the
 * application activity.
 */
#include "Frameworks/KozuGames/tracking/UmengDataTracker.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"

namespace KozuGames::tracking {

void UmengDataTracker::init(const std::optional<std::string>& /*parameters*/) {
    // Standard exceptions end here as a log line, so the caller of init carries on.
    try {
        BuildTools::AppConfig* appConfig = BuildTools::AppConfig::Instance();
        // A missing config or an empty key means no Umeng: nothing is called or logged.
        if (!appConfig || appConfig->umengKey.empty())
            return;
        android::AndroidJavaClass(kPluginClass)
            .CallStatic("init", android::GamePlugin::getApplicationActivity(), appConfig->umengKey,
                        appConfig->GetChannelID());
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Umeng Error:") + error.what());
    }
}

}  // namespace KozuGames::tracking
