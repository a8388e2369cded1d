#include "Frameworks/KozuGames/tracking/FirebaseDataTracker.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"

namespace KozuGames::tracking {

void FirebaseDataTracker::init(const std::optional<std::string>& /*parameters*/) {
    try {
        android::AndroidJavaClass(kPluginClass)
            .CallStatic("init", android::GamePlugin::getApplicationActivity());
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Firebase Error:") + error.what());
    }
}

void FirebaseDataTracker::trackEvent(const std::string& eventName,
                                     const std::optional<std::string>& /*label*/,
                                     const TrackParameters* parameters,
                                     const TrackParameters* /*atadInfoParameters*/) {
    try {
        engine::Json::Value object = engine::Json::Value::object();
        if (parameters) {
            for (const auto& [key, value] : *parameters)
                object[key] = value.value_or("");
        }
        android::AndroidJavaClass(kPluginClass)
            .CallStatic("logEvent", eventName, engine::Json::Dump(object));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Firebase Error:") + error.what());
    }
}

}  // namespace KozuGames::tracking
