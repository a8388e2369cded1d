// Class names in the style the game's logs and object names use: the full name is the
// namespace path joined with dots ("RedPacketCumulative.RedEnvelopeManager"), the short
// name is the class alone ("RedEnvelopeManager"). By default both come from the demangled
// C++ type name, so a class in `namespace RedPacketCumulative` gets the same name it has
// in the rest of the game; anonymous namespaces are left out. A class whose name must
// differ specializes ClassName<T>:
//
//   template <> struct frameworks::ClassName<Foo> {
//       static std::string Full() { return "Some.Other.Foo"; }
//   };
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace frameworks {

// "a::(anonymous namespace)::b::C" -> "a.b.C".
std::string DottedNameOf(const std::type_info& type);
// The last dotted component, ignoring dots inside template arguments.
std::string ShortNameOf(std::string_view fullName);

template <class T>
struct ClassName {
    static std::string Full() { return DottedNameOf(typeid(T)); }
};

template <class T>
const std::string& ClassFullName() {
    static const std::string name = ClassName<T>::Full();
    return name;
}

template <class T>
const std::string& ClassShortName() {
    static const std::string name = ShortNameOf(ClassFullName<T>());
    return name;
}

}  // namespace frameworks
