/*
 * Turns compiler type names into dotted names and cuts those down to the class alone. DottedNameOf
 * demangles, strips anonymous namespaces and only then swaps the separators, because the stripped
 * piece itself contains "::".
 */
#include "Frameworks/Common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace frameworks {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void EraseAll(std::string& text, std::string_view piece) {
    // The search resumes at the same index, as the erase has moved the following text there.
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

}  // namespace

std::string DottedNameOf(const std::type_info& type) {
    std::string name = Demangle(type.name());
    EraseAll(name, "(anonymous namespace)::");
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ShortNameOf(std::string_view fullName) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == '.' && depth == 0) {
            // Only dots outside angle brackets count: "A.Box<B.C>" sets start to 2 and yields
            // "Box<B.C>".
            start = i + 1;
        }
    }
    return std::string(fullName.substr(start));
}

}  // namespace frameworks
