/*
 * Supplies two device identifiers, one straight from SystemInfo and one through a chain of Java
 * bridge calls.
 */
#include "Frameworks/KozuGames/Utils/DeviceUtils.h"

#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"

namespace KozuGames::Utils {

std::string DeviceUtils::getDeviceUDID() {
    return android::SystemInfo::deviceUniqueIdentifier();
}

std::string DeviceUtils::getDeviceIdfa() {
    using android::AndroidJavaClass;
    using android::AndroidJavaObject;
    // The settings lookup needs a content resolver, and that comes from the current activity,
    // hence the order: activity, resolver, then getString.
    AndroidJavaObject activity = AndroidJavaClass(android::AndroidHost::kPlayerClass)
                                     .GetStatic<AndroidJavaObject>("currentActivity");
    AndroidJavaObject resolver = activity.Call<AndroidJavaObject>("getContentResolver");
    return AndroidJavaClass(android::GamePlugin::kSettingsSecureClass)
        .CallStatic<std::string>("getString", resolver, "android_id");
}

}  // namespace KozuGames::Utils
