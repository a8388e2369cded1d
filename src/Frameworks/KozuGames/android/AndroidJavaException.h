// The failure of a call across the native bridge, as a device reports it: a missing host
// class or method, a wrong argument or result type, or an exception thrown by the host.
// The message reads like the Java exception ("java.lang.ClassNotFoundException: ...").
#pragma once

#include <stdexcept>
#include <string>

namespace KozuGames::android {

class AndroidJavaException : public std::runtime_error {
  public:
    explicit AndroidJavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace KozuGames::android
