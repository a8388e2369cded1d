// A Java class of the host by name (Unity's AndroidJavaClass): static calls and static
// fields. Making one for a class the host lacks fails at once with
// AndroidJavaException ("java.lang.ClassNotFoundException: <name>"), as on a device.
//
//   AndroidJavaClass player(AndroidHost::kPlayerClass);
//   AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
#pragma once

#include <string>
#include <string_view>

#include "Frameworks/KozuGames/android/AndroidJavaObject.h"

namespace KozuGames::android {

class AndroidJavaClass {
  public:
    explicit AndroidJavaClass(std::string className);

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        JavaValue result = AndroidHost::CallStatic(className_, method,
                                                   JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>)
            return result.template As<R>();
    }

    template <class R>
    R GetStatic(std::string_view field) const {
        return AndroidHost::GetStatic(className_, field).template As<R>();
    }

    const std::string& className() const { return className_; }

  private:
    std::string className_;
};

}  // namespace KozuGames::android
