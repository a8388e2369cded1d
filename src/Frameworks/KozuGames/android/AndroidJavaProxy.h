// A Java interface implemented by the game for the host (Unity's AndroidJavaProxy). A
// subclass names the interface and registers a handler per interface method; the host
// calls them by name through Invoke. A method without a handler fails with
// AndroidJavaException, as an unimplemented proxy method does on a device.
//
//   class TopOnNativeListener : public AndroidJavaProxy {
//     public:
//       TopOnNativeListener() : AndroidJavaProxy("cn.kozu.plugin.TopOnNativeListener") {
//           RegisterMethod("onNativeLoadOver", [this](const JavaArgs& a) { ...; return JavaValue();
//           });
//       }
//   };
// Pass it to the host as a shared_ptr (it converts to a JavaValue).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "Frameworks/KozuGames/android/JavaValue.h"

namespace KozuGames::android {

class AndroidJavaProxy {
  public:
    explicit AndroidJavaProxy(std::string javaInterface);
    virtual ~AndroidJavaProxy();
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& javaInterface() const { return javaInterface_; }
    bool Implements(std::string_view method) const;
    // Called by the host, possibly off the main thread.
    JavaValue Invoke(std::string_view method, const JavaArgs& args);

  protected:
    using Handler = std::function<JavaValue(const JavaArgs& args)>;
    void RegisterMethod(std::string method, Handler handler);

  private:
    std::string javaInterface_;
    mutable std::mutex lock_;
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace KozuGames::android
