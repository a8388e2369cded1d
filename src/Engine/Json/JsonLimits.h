// The one way outside documents (saves, configuration, server replies and requests,
// settings files) become JSON trees: a nesting limit checked before nlohmann parses.
// A tree is copied, compared and printed by recursion, so a document nested deeply
// enough would overflow the stack long after it parsed.
//
// Header-only on purpose: the local server and the sealing library use it without
// linking the engine.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonLimits {
  public:
    // No real document nests anywhere near this deep.
    static constexpr int kMaxDepth = 128;

    // True when no array or object in `text` opens more than `maxDepth` levels deep
    // (brackets inside strings do not count); otherwise false with `error` set.
    static bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth,
                            std::string* error = nullptr) {
        int depth = 0;
        bool inString = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\')
                    ++i;  // the escaped character cannot end the string
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > maxDepth) {
                    if (error) {
                        *error = "invalid JSON: nested deeper than " + std::to_string(maxDepth) +
                                 " levels (at byte " + std::to_string(i) + ")";
                    }
                    return false;
                }
            } else if ((c == ']' || c == '}') && depth > 0) {
                --depth;
            }
        }
        return true;
    }

    // The tree (nlohmann::ordered_json, nlohmann::json ...), or nullopt with `error` for
    // text that is not JSON or nests too deep.
    template <class Tree>
    static std::optional<Tree> Parse(std::string_view text, std::string* error = nullptr) {
        if (!WithinDepth(text, kMaxDepth, error))
            return std::nullopt;
        try {
            return Tree::parse(text.begin(), text.end());
        } catch (const std::exception& exception) {
            if (error) {
                // Drop nlohmann's "[json.exception.parse_error.101] " tag.
                std::string message = exception.what();
                if (!message.empty() && message.front() == '[') {
                    const size_t end = message.find("] ");
                    if (end != std::string::npos)
                        message.erase(0, end + 2);
                }
                *error = "invalid JSON: " + message;
            }
            return std::nullopt;
        }
    }
};

}  // namespace engine
