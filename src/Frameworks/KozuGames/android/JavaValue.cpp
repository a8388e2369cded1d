/*
 * Holds one Java-side value in a variant and hands it back as a C++ type with no conversion
 * between kinds. The variant's index decides the kind, Fits() compares it with a declared one, and
 * the As methods return the stored value or throw an AndroidJavaException worded as a
 * ClassCastException. Null reads as an empty result for reference types and throws for primitives.
 */
#include "Frameworks/KozuGames/android/JavaValue.h"

#include "Frameworks/KozuGames/android/AndroidJavaException.h"
#include "Frameworks/KozuGames/android/AndroidJavaObject.h"
#include "Frameworks/KozuGames/android/HostClass.h"

namespace KozuGames::android {

namespace {

[[noreturn]] void ThrowCast(const JavaValue& value, JavaKind wanted) {
    throw AndroidJavaException("java.lang.ClassCastException: " + value.TypeName() +
                               " cannot be cast to " + JavaValue::KindName(wanted));
}

}  // namespace

// An empty reference is not stored, so it becomes the default value. TypeName(), which
// dereferences a stored object unchecked, relies on this.
JavaValue::JavaValue(JavaObjectRef value) {
    if (value)
        storage_ = std::move(value);
}

JavaValue::JavaValue(const AndroidJavaObject& object) : JavaValue(object.ref()) {}

JavaKind JavaValue::kind() const {
    // The case numbers are positions in the storage variant, so reordering its alternatives means
    // changing them here too. Object and proxy references, 6 and 7, are both Object to a
    // signature.
    switch (storage_.index()) {
        case 1:
            return JavaKind::Bool;
        case 2:
            return JavaKind::Int;
        case 3:
            return JavaKind::Float;
        case 4:
            return JavaKind::String;
        case 5:
            return JavaKind::StringArray;
        case 6:
        case 7:
            return JavaKind::Object;
        default:
            return JavaKind::Void;
    }
}

bool JavaValue::Fits(JavaKind expected) const {
    if (IsNull()) {
        // A Java null fits every reference type, never a primitive.
        return expected == JavaKind::String || expected == JavaKind::StringArray ||
               expected == JavaKind::Object || expected == JavaKind::Void;
    }
    // There is no widening: an int argument does not fit a float parameter.
    return kind() == expected;
}

bool JavaValue::AsBool() const {
    if (const bool* value = std::get_if<bool>(&storage_))
        return *value;
    ThrowCast(*this, JavaKind::Bool);
}

int JavaValue::AsInt() const {
    // Null holds no int, so it ends in the throw as well: "null cannot be cast to int".
    if (const int* value = std::get_if<int>(&storage_))
        return *value;
    ThrowCast(*this, JavaKind::Int);
}

float JavaValue::AsFloat() const {
    if (const float* value = std::get_if<float>(&storage_))
        return *value;
    ThrowCast(*this, JavaKind::Float);
}

std::string JavaValue::AsString() const {
    if (IsNull())
        return {};
    if (const std::string* value = std::get_if<std::string>(&storage_))
        return *value;
    ThrowCast(*this, JavaKind::String);
}

std::vector<std::string> JavaValue::AsStringArray() const {
    if (IsNull())
        return {};
    if (const auto* value = std::get_if<std::vector<std::string>>(&storage_))
        return *value;
    ThrowCast(*this, JavaKind::StringArray);
}

JavaObjectRef JavaValue::AsObject() const {
    if (IsNull())
        return nullptr;
    // A stored proxy is a different alternative, so reading it here throws even though kind()
    // calls both Object; AsProxy() refuses plain objects the same way.
    if (const auto* value = std::get_if<JavaObjectRef>(&storage_))
        return *value;
    ThrowCast(*this, JavaKind::Object);
}

JavaProxyRef JavaValue::AsProxy() const {
    if (IsNull())
        return nullptr;
    if (const auto* value = std::get_if<JavaProxyRef>(&storage_))
        return *value;
    ThrowCast(*this, JavaKind::Object);
}

std::string JavaValue::TypeName() const {
    // Objects give their own class name, so a cast error can read "android.content.Context cannot
    // be cast to int".
    if (const auto* object = std::get_if<JavaObjectRef>(&storage_))
        return (*object)->className();
    if (std::holds_alternative<JavaProxyRef>(storage_))
        return "java.lang.reflect.Proxy";
    if (IsNull())
        return "null";
    return KindName(kind());
}

const char* JavaValue::KindName(JavaKind kind) {
    switch (kind) {
        case JavaKind::Void:
            return "void";
        case JavaKind::Bool:
            return "boolean";
        case JavaKind::Int:
            return "int";
        case JavaKind::Float:
            return "float";
        case JavaKind::String:
            return "java.lang.String";
        case JavaKind::StringArray:
            return "java.lang.String[]";
        case JavaKind::Object:
            return "java.lang.Object";
    }
    return "?";
}

// JNI type codes, which HostMethod::Signature() joins: parameters StringArray and Int with result
// Bool give ([Ljava/lang/String;I)Z. An object is described as java.lang.Object whatever its
// class, so signatures do not tell classes apart.
const char* JavaValue::Descriptor(JavaKind kind) {
    switch (kind) {
        case JavaKind::Void:
            return "V";
        case JavaKind::Bool:
            return "Z";
        case JavaKind::Int:
            return "I";
        case JavaKind::Float:
            return "F";
        case JavaKind::String:
            return "Ljava/lang/String;";
        case JavaKind::StringArray:
            return "[Ljava/lang/String;";
        case JavaKind::Object:
            return "Ljava/lang/Object;";
    }
    return "?";
}

}  // namespace KozuGames::android
