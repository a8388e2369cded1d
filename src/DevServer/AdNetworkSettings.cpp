/*
 * Turns a JSON document into checked ad unit settings and finds the settings for a unit. ReadFile
 * loads the text and hands it to Parse, which reads the defaults first and then starts each unit
 * as a copy of them; ReadUnit overwrites just the fields an entry names. The first bad value ends
 * the parse with a reason that says where it stands, and no partial settings come out. Keys the
 * code does not know are ignored.
 */
#include "DevServer/AdNetworkSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace devserver {

namespace {

using nlohmann::json;

// Returns false so a check can report and fail in one statement. A null error drops the text.
bool Fail(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    return false;
}

// On failure the unit may already hold some of the new values, so the caller must discard it, as
// Parse does.
bool ReadUnit(const json& entry, const std::string& where, AdUnitSettings& unit,
              std::string* error) {
    if (!entry.is_object())
        return Fail(error, where + " is not an object");
    auto number = [&](const char* key, double low, double high, auto& field) {
        auto found = entry.find(key);
        // An absent key is no error: the field keeps the value it came in with.
        if (found == entry.end())
            return true;
        if (!found->is_number())
            return Fail(error, where + "." + key + " is not a number");
        double value = found->get<double>();
        if (!(value >= low && value <= high))
            return Fail(error, where + "." + key + " is out of range");
        // The cast takes the field's own type, so a latency of 150.9 is stored as 150.
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        return true;
    };
    auto text = [&](const json& object, const char* key, std::string& field) {
        auto found = object.find(key);
        if (found == object.end())
            return true;
        if (!found->is_string() || found->get_ref<const std::string&>().size() > 64)
            return Fail(error, where + "." + key + " is not a short text");
        field = found->get<std::string>();
        return true;
    };
    if (!number("fillRate", 0, 1, unit.fillRate) ||
        !number("latencyMs", 0, AdUnitSettings::kMaxLatencyMs, unit.latencyMs) ||
        !number("ecpm", 0, 1e6, unit.ecpm) || !text(entry, "network", unit.network))
        return false;
    auto creative = entry.find("creative");
    if (creative == entry.end())
        return true;
    if (!creative->is_object())
        return Fail(error, where + ".creative is not an object");
    if (!text(*creative, "kind", unit.creativeKind))
        return false;
    // This also runs when the entry has no kind, and then tests the inherited one.
    if (unit.creativeKind != "video" && unit.creativeKind != "image")
        return Fail(error, where + ".creative.kind is neither video nor image");
    const json& c = *creative;
    auto intField = [&](const char* key, int& field) {
        auto found = c.find(key);
        if (found == c.end())
            return true;
        // Only JSON integers pass, so 5.0 is refused. The range is checked in 64 bits before
        // narrowing, so 3000000000 is refused instead of wrapping.
        if (!found->is_number_integer() || found->get<int64_t>() < 0 ||
            found->get<int64_t>() > AdUnitSettings::kMaxSeconds)
            return Fail(error, where + ".creative." + key + " is not 0 to 600 seconds");
        field = found->get<int>();
        return true;
    };
    if (!intField("seconds", unit.seconds) || !intField("skipAfterSeconds", unit.skipAfterSeconds))
        return false;
    if (auto skippable = c.find("skippable"); skippable != c.end()) {
        if (!skippable->is_boolean())
            return Fail(error, where + ".creative.skippable is not true or false");
        unit.skippable = skippable->get<bool>();
    }
    return true;
}

}  // namespace

const AdUnitSettings& AdNetworkSettings::For(std::string_view unit) const {
    auto found = units.find(unit);
    // The reference points into this object and must not outlive it or a change to its units.
    return found == units.end() ? defaults : found->second;
}

std::optional<AdNetworkSettings> AdNetworkSettings::Parse(std::string_view text,
                                                          std::string* error) {
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Fail(error, "the ad network settings are not a JSON object");
        return std::nullopt;
    }
    AdNetworkSettings settings;
    // Defaults are read before the units wherever they stand in the document, since each unit
    // copies them.
    if (auto defaults = document.find("default"); defaults != document.end()) {
        if (!ReadUnit(*defaults, "default", settings.defaults, error))
            return std::nullopt;
    }
    if (auto units = document.find("units"); units != document.end()) {
        if (!units->is_object()) {
            Fail(error, "units is not an object");
            return std::nullopt;
        }
        for (const auto& [name, entry] : units->items()) {
            // With a default ecpm of 20, a unit that names only a fillRate of 0.5 ends up with
            // both 0.5 and 20.
            AdUnitSettings unit = settings.defaults;
            if (!ReadUnit(entry, "units." + name, unit, error))
                return std::nullopt;
            settings.units.emplace(name, std::move(unit));
        }
    }
    return settings;
}

std::optional<AdNetworkSettings> AdNetworkSettings::ReadFile(const std::string& path,
                                                             std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return AdNetworkSettings{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot read " + path);
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    // Parse reports into a local string, so the path can be put in front of the reason.
    auto settings = Parse(text, &reason);
    if (!settings)
        Fail(error, path + ": " + reason);
    return settings;
}

}  // namespace devserver
