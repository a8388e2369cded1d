/*
 * Looks the class name up in the host registry once, at construction.
 */
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"

#include "Frameworks/KozuGames/android/AndroidJavaException.h"

namespace KozuGames::android {

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
    // Tests the member, because the parameter has already been moved from.
    if (!AndroidHost::HasClass(className_))
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + className_);
}

}  // namespace KozuGames::android
