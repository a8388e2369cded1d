// The host side of the native bridge: a host class is a Java class of the Android app,
// described by its name, its static methods and fields and its instance methods. Methods
// declare their parameter and result kinds, so a call with the wrong arguments fails as a
// device does (no method with that signature). Instances are HostObjects; an instance
// method is looked up in the registry at each call, so removing it later makes the call
// fail even through a handle obtained before.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/android/JavaValue.h"

namespace KozuGames::android {

class HostObject {
  public:
    explicit HostObject(std::string className) : className_(std::move(className)) {}
    virtual ~HostObject() = default;
    const std::string& className() const { return className_; }

  private:
    std::string className_;
};

struct HostMethod {
    std::vector<JavaKind> parameters;
    JavaKind result = JavaKind::Void;
    // `self` is null for a static method.
    std::function<JavaValue(HostObject* self, const JavaArgs& args)> body;

    // "(Ljava/lang/String;I)V"
    std::string Signature() const;
};

struct HostClass {
    std::string name;
    std::map<std::string, HostMethod, std::less<>> staticMethods;
    std::map<std::string, HostMethod, std::less<>> methods;
    std::map<std::string, std::function<JavaValue()>, std::less<>> staticFields;

    HostClass& Static(std::string method, std::vector<JavaKind> parameters, JavaKind result,
                      std::function<JavaValue(const JavaArgs&)> body);
    HostClass& Instance(std::string method, std::vector<JavaKind> parameters, JavaKind result,
                        std::function<JavaValue(HostObject& self, const JavaArgs&)> body);
    HostClass& Field(std::string field, std::function<JavaValue()> read);
};

}  // namespace KozuGames::android
