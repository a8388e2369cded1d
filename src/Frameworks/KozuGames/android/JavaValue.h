// A value crossing the native bridge: null, a bool, an int, a float, a text, a text list, a
// handle of a host object, or a proxy the game implements for the host. Typed reads fail
// with AndroidJavaException ("java.lang.ClassCastException") when the kind differs; a null
// reads as the empty text, list or object handle, as a Java null does.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace KozuGames::android {

class HostObject;
class AndroidJavaProxy;
class AndroidJavaObject;

using JavaObjectRef = std::shared_ptr<HostObject>;
using JavaProxyRef = std::shared_ptr<AndroidJavaProxy>;

// The kinds a host method declares for its parameters and result.
enum class JavaKind { Void, Bool, Int, Float, String, StringArray, Object };

class JavaValue {
  public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string,
                                 std::vector<std::string>, JavaObjectRef, JavaProxyRef>;

    JavaValue() = default;
    JavaValue(bool value) : storage_(value) {}   // NOLINT: values convert like Java boxing
    JavaValue(int value) : storage_(value) {}    // NOLINT
    JavaValue(float value) : storage_(value) {}  // NOLINT
    JavaValue(std::string value) : storage_(std::move(value)) {}                 // NOLINT
    JavaValue(const char* value) : storage_(std::string(value ? value : "")) {}  // NOLINT
    JavaValue(std::vector<std::string> value) : storage_(std::move(value)) {}    // NOLINT
    JavaValue(JavaObjectRef value);                                              // NOLINT
    JavaValue(const AndroidJavaObject& object);                                  // NOLINT
    template <class P>
    requires std::is_base_of_v<AndroidJavaProxy, P> JavaValue(std::shared_ptr<P> proxy)  // NOLINT
    {
        if (proxy)
            storage_ = JavaProxyRef(std::move(proxy));
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(storage_); }
    // The kind for signature checks; Void for null, Object for objects and proxies.
    JavaKind kind() const;
    // True when this value may be passed where `expected` is declared.
    bool Fits(JavaKind expected) const;
    const Storage& storage() const { return storage_; }

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    std::vector<std::string> AsStringArray() const;
    JavaObjectRef AsObject() const;
    JavaProxyRef AsProxy() const;

    template <class T>
    T As() const;

    // "int", "java.lang.String", "null", ... for messages.
    std::string TypeName() const;
    static const char* KindName(JavaKind kind);
    // The JNI type letter or class descriptor ("I", "Ljava/lang/String;", "V").
    static const char* Descriptor(JavaKind kind);

  private:
    Storage storage_;
};

using JavaArgs = std::vector<JavaValue>;

template <>
inline bool JavaValue::As<bool>() const {
    return AsBool();
}
template <>
inline int JavaValue::As<int>() const {
    return AsInt();
}
template <>
inline float JavaValue::As<float>() const {
    return AsFloat();
}
template <>
inline std::string JavaValue::As<std::string>() const {
    return AsString();
}
template <>
inline std::vector<std::string> JavaValue::As<std::vector<std::string>>() const {
    return AsStringArray();
}
template <>
inline JavaObjectRef JavaValue::As<JavaObjectRef>() const {
    return AsObject();
}

}  // namespace KozuGames::android
