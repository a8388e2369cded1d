#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace KozuGames::Config {
namespace {

// std::less<> lets Apply look up a string_view without building a string for each name.
std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

}  // namespace

void ConfigPlaceholders::Set(std::string name, std::string value) {
    Values()[std::move(name)] = std::move(value);
}

void ConfigPlaceholders::Clear() {
    Values().clear();
}

// With only a set to "1", "${a}/${b}" becomes "1/${b}". Inserted values are not searched again, so
// a value containing its own mark cannot loop.
std::string ConfigPlaceholders::Apply(std::string_view text) {
    const auto& values = Values();
    std::string result;
    if (values.empty() || text.find("${") == std::string_view::npos)
        return std::string(text);
    result.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find("${", position);
        if (open == std::string_view::npos)
            break;
        const size_t close = text.find('}', open + 2);
        // A mark that is never closed ends the search; the append after the loop copies it
        // unchanged.
        if (close == std::string_view::npos)
            break;
        result.append(text, position, open - position);
        auto it = values.find(text.substr(open + 2, close - open - 2));
        if (it != values.end())
            result += it->second;
        else
            result.append(text, open, close + 1 - open);
        position = close + 1;
    }
    result.append(text, position);
    return result;
}

std::string ConfigPlaceholders::Unapply(std::string_view text) {
    const std::pair<const std::string, std::string>* best = nullptr;
    for (const auto& entry : Values()) {
        if (!entry.second.empty() && text.starts_with(entry.second) &&
            (!best || entry.second.size() > best->second.size()))
            best = &entry;
    }
    if (!best)
        return std::string(text);
    return "${" + best->first + "}" + std::string(text.substr(best->second.size()));
}

void ConfigPlaceholders::ApplyToDocument(nlohmann::ordered_json& document) {
    if (Values().empty())
        return;
    // An explicit stack: documents may nest deeper than the call stack should go.
    std::vector<nlohmann::ordered_json*> pending{&document};
    // Only the contents of strings change, never the number of elements, so the stored pointers
    // stay valid.
    while (!pending.empty()) {
        nlohmann::ordered_json* node = pending.back();
        pending.pop_back();
        if (node->is_string()) {
            auto& text = node->get_ref<std::string&>();
            if (text.find("${") != std::string::npos)
                text = Apply(text);
        } else if (node->is_structured()) {
            for (auto& child : *node)
                pending.push_back(&child);
        }
    }
}

}  // namespace KozuGames::Config
