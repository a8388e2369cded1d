/*
 * Fills the tables of a host class. Each registering call returns the class itself, so a whole
 * description can be chained, and static and instance bodies are wrapped to one shape that takes a
 * self pointer.
 */
#include "Frameworks/KozuGames/android/HostClass.h"

namespace KozuGames::android {

std::string HostMethod::Signature() const {
    std::string signature = "(";
    for (JavaKind kind : parameters)
        signature += JavaValue::Descriptor(kind);
    signature += ")";
    signature += JavaValue::Descriptor(result);
    return signature;
}

HostClass& HostClass::Static(std::string method, std::vector<JavaKind> parameters, JavaKind result,
                             std::function<JavaValue(const JavaArgs&)> body) {
    // Methods are keyed by name alone, so a second registration under the same name replaces the
    // first, whatever its parameters.
    staticMethods[std::move(method)] = HostMethod{
        std::move(parameters), result,
        [body = std::move(body)](HostObject*, const JavaArgs& args) { return body(args); }};
    return *this;
}

HostClass& HostClass::Instance(std::string method, std::vector<JavaKind> parameters,
                               JavaKind result,
                               std::function<JavaValue(HostObject& self, const JavaArgs&)> body) {
    methods[std::move(method)] =
        HostMethod{std::move(parameters), result,
                   [body = std::move(body)](HostObject* self, const JavaArgs& args) {
                       // Dereferences self, so whoever invokes an instance method must pass a live
                       // object.
                       return body(*self, args);
                   }};
    return *this;
}

HostClass& HostClass::Field(std::string field, std::function<JavaValue()> read) {
    staticFields[std::move(field)] = std::move(read);
    return *this;
}

}  // namespace KozuGames::android
