// A handle of a Java object of the host (Unity's AndroidJavaObject): calls its methods by
// name with typed arguments and a typed result. An empty handle stands for a Java null;
// calling through it fails with a NullPointerException.
//
//   AndroidJavaObject plugin = AndroidJavaClass("cn.kozu.plugin.GamePlugin")
//                                  .CallStatic<AndroidJavaObject>("getInstance");
//   std::string language = plugin.Call<std::string>("GetLanguage");
//   plugin.Call("ShowTips", text, type);
#pragma once

#include <string>
#include <string_view>

#include "Frameworks/KozuGames/android/AndroidHost.h"
#include "Frameworks/KozuGames/android/JavaValue.h"

namespace KozuGames::android {

class AndroidJavaObject {
  public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(JavaObjectRef object) : object_(std::move(object)) {}

    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) const {
        JavaValue result = AndroidHost::CallInstance(object_, method,
                                                     JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>)
            return result.template As<R>();
    }

    const JavaObjectRef& ref() const { return object_; }
    bool IsNull() const { return !object_; }
    explicit operator bool() const { return static_cast<bool>(object_); }
    // The Java class name; empty for a null handle.
    std::string className() const;

  private:
    JavaObjectRef object_;
};

template <>
inline AndroidJavaObject JavaValue::As<AndroidJavaObject>() const {
    return AndroidJavaObject(AsObject());
}

}  // namespace KozuGames::android
