// The receiving side of messages from the host (UnitySendMessage): a component that
// takes host messages also derives from this mixin and registers a handler per method
// name, usually in its constructor or Awake. AndroidHost delivers a message to every
// component of the named object that handles the method, on the main thread.
//
//   class GoogleInstallPlugin : public SingletonComponent<GoogleInstallPlugin>,
//                               public HostMessageReceiver {
//       GoogleInstallPlugin() {
//           RegisterMessage("AndroidCallBack", [this](const std::string& s) { AndroidCallBack(s);
//           });
//       }
//   };
// The mixin is not a component itself, so it combines with any component base.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace KozuGames::android {

class HostMessageReceiver {
  public:
    using Handler = std::function<void(const std::string& message)>;

    virtual ~HostMessageReceiver() = default;

    bool HandlesMessage(std::string_view method) const;
    // Runs the handler of `method`; false when there is none.
    bool ReceiveMessage(std::string_view method, const std::string& message);

  protected:
    void RegisterMessage(std::string method, Handler handler);

  private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace KozuGames::android
