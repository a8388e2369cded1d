/*
 * Turns text into a colour, first as "#" plus hex digits and otherwise as a name from a fixed
 * table. Text that fits neither form gives nullopt, so the caller chooses the fallback.
 */
#include "Engine/Core/Color.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        // The even length also keeps text[i + 1] below in range.
        if (text.size() != 6 && text.size() != 8)
            return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" fills 255, 128, 0
        // and leaves the 255.
        std::array<uint8_t, 4> channels{0, 0, 0, 255};
        for (size_t i = 0; i < text.size(); i += 2) {
            auto hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (!hi || !lo)
                return std::nullopt;
            channels[i / 2] = static_cast<uint8_t>(*hi * 16 + *lo);
        }
        return FromRgba8(channels[0], channels[1], channels[2], channels[3]);
    }
    static constexpr std::pair<std::string_view, Color> kNamed[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}},         {"orange", {1, 0.65f, 0, 1}},
    };
    for (const auto& [name, color] : kNamed) {
        if (name.size() != text.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            // Only the input is lowered, so names in the table must be lower case. The cast keeps
            // negative char values away from tolower, for which they are undefined.
            same = std::tolower(static_cast<unsigned char>(text[i])) == name[i];
        }
        if (same)
            return color;
    }
    return std::nullopt;
}

}  // namespace engine
