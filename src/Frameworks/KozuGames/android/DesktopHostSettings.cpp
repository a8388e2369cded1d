#include "Frameworks/KozuGames/android/DesktopHostSettings.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Engine/Resources/Resources.h"

namespace KozuGames::android {

namespace {

struct State {
    std::mutex lock;
    std::optional<DesktopHostSettings> settings;
    std::optional<std::string> referrerOverride;
};

State& Shared() {
    static State state;
    return state;
}

// Joins problems into one line, as in "a; b". A null errors pointer drops them, so callers need no
// check of their own.
void AddError(std::string* errors, const std::string& text) {
    if (!errors)
        return;
    if (!errors->empty())
        *errors += "; ";
    *errors += text;
}

// A text member, or a scalar as its text; anything else is reported and skipped.
bool ReadText(const engine::Json::Value& value, std::string* out) {
    if (value.is_string()) {
        *out = value.get<std::string>();
    } else if (value.is_boolean()) {
        *out = value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
        *out = engine::Json::Dump(value);
    } else if (value.is_null()) {
        // A null entry counts as readable here, so its key ends up in metaData with an empty text,
        // while ReadMember() skips a null and keeps the default.
        out->clear();
    } else {
        return false;
    }
    return true;
}

void ReadMember(const engine::Json::Value& object, const char* name, std::string* out,
                const char* source, std::string* errors) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return;
    if (found->is_string())
        *out = found->get<std::string>();
    else
        AddError(errors, std::string(source) + "." + name + " is not a text");
}

std::optional<engine::Json::Value> ParseObject(const std::string& text, const char* source,
                                               std::string* errors) {
    // Empty text gives no object and no error, so an absent kHostResource passes silently;
    // LoadFromResources() itself reports an absent manifest.
    if (text.empty())
        return std::nullopt;
    std::string error;
    auto json = engine::Json::Parse(text, &error);
    if (!json) {
        AddError(errors, std::string(source) + ": " + error);
        return std::nullopt;
    }
    if (!json->is_object()) {
        AddError(errors, std::string(source) + ": not a JSON object");
        return std::nullopt;
    }
    return json;
}

}  // namespace

DesktopHostSettings DesktopHostSettings::Parse(const std::string& manifestText,
                                               const std::string& hostText, std::string* errors) {
    DesktopHostSettings settings;
    // Each text is handled on its own, so a broken manifest still lets the host answers be read.
    if (auto manifest = ParseObject(manifestText, kManifestResource, errors)) {
        ReadMember(*manifest, "package", &settings.packageName, kManifestResource, errors);
        ReadMember(*manifest, "versionName", &settings.versionName, kManifestResource, errors);
        if (auto meta = manifest->find("metaData"); meta != manifest->end()) {
            if (meta->is_object()) {
                for (auto it = meta->begin(); it != meta->end(); ++it) {
                    std::string value;
                    if (ReadText(*it, &value))
                        settings.metaData[it.key()] = value;
                    else
                        AddError(errors, std::string("metaData.") + it.key() + " is not a text");
                }
            } else if (!meta->is_null()) {
                AddError(errors, "metaData is not an object");
            }
        }
    }
    if (auto host = ParseObject(hostText, kHostResource, errors)) {
        ReadMember(*host, "installReferrer", &settings.installReferrer, kHostResource, errors);
        ReadMember(*host, "oaid", &settings.oaid, kHostResource, errors);
        ReadMember(*host, "longitudeAndLatitude", &settings.longitudeAndLatitude, kHostResource,
                   errors);
        ReadMember(*host, "adParameters", &settings.adParameters, kHostResource, errors);
        ReadMember(*host, "storeUrl", &settings.storeUrl, kHostResource, errors);
    }
    return settings;
}

namespace {

DesktopHostSettings LoadFromResources() {
    std::string errors;
    const std::string manifest =
        engine::Resources::LoadText(DesktopHostSettings::kManifestResource).value_or("");
    const std::string host =
        engine::Resources::LoadText(DesktopHostSettings::kHostResource).value_or("");
    if (manifest.empty())
        AddError(&errors, std::string(DesktopHostSettings::kManifestResource) + " is missing");
    DesktopHostSettings settings = DesktopHostSettings::Parse(manifest, host, &errors);
    // Applied after Parse() so that it wins over the resource. A variable that is set but empty is
    // not null, so it still replaces the referrer, with an empty text.
    if (const char* referrer = std::getenv(DesktopHostSettings::kReferrerEnvironment))
        settings.installReferrer = referrer;
    if (!errors.empty())
        engine::Debug::LogError("DesktopHost settings: " + errors);
    return settings;
}

}  // namespace

DesktopHostSettings DesktopHostSettings::Current() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    if (!state.settings)
        state.settings = LoadFromResources();
    DesktopHostSettings settings = *state.settings;
    if (state.referrerOverride)
        settings.installReferrer = *state.referrerOverride;
    return settings;
}

void DesktopHostSettings::SetReferrerOverride(std::optional<std::string> referrer) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.referrerOverride = std::move(referrer);
}

void DesktopHostSettings::Reload() {
    // Loading before taking the lock lets readers go on getting the settings already held; the
    // lock covers only the swap.
    DesktopHostSettings settings = LoadFromResources();
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.settings = std::move(settings);
}

}  // namespace KozuGames::android
