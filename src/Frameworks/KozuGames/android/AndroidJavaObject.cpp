/*
 * Answers the Java class name of a handle without dereferencing a null one.
 */
#include "Frameworks/KozuGames/android/AndroidJavaObject.h"

#include "Frameworks/KozuGames/android/HostClass.h"

namespace KozuGames::android {

std::string AndroidJavaObject::className() const {
    return object_ ? object_->className() : std::string();
}

}  // namespace KozuGames::android
