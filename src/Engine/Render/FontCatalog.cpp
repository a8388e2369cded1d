/*
 * Turns a JSON description of font families into ordered lists of font files. Load reads the text,
 * takes the base directory from the path and passes both to Parse; if either reading or parsing
 * fails, it returns the BuiltIn catalogue instead. Parse rejects the whole input at the first bad
 * entry, so a half-read catalogue is never returned. ChainFor then joins a family's list with the
 * default family's list for glyph fallback.
 */
#include "Engine/Render/FontCatalog.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Core/Debug.h"
#include "Engine/Json/JsonLimits.h"

namespace engine {

std::optional<FontCatalog> FontCatalog::Parse(std::string_view json, const std::string& baseDir,
                                              std::string* error) {
    // Callers may pass a null error when they do not need the reason.
    auto fail = [&](std::string message) -> std::optional<FontCatalog> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    std::optional<nlohmann::json> parsed = engine::JsonLimits::Parse<nlohmann::json>(json);
    if (!parsed)
        return fail("not valid JSON");
    const nlohmann::json& root = *parsed;
    if (!root.is_object())
        return fail("the top level must be an object");
    auto families = root.find("families");
    if (families == root.end() || !families->is_object() || families->empty()) {
        return fail("\"families\" must be a non-empty object of family name -> file list");
    }
    FontCatalog catalog;
    // Must be set before the loop, because Resolve reads it for each file name.
    catalog.baseDir_ = baseDir;
    for (auto it = families->begin(); it != families->end(); ++it) {
        if (!it.value().is_array() || it.value().empty()) {
            return fail("family \"" + it.key() + "\" must be a non-empty list of font files");
        }
        std::vector<std::string> files;
        for (const auto& file : it.value()) {
            if (!file.is_string() || file.get<std::string>().empty()) {
                return fail("family \"" + it.key() + "\" has an entry that is not a file name");
            }
            files.push_back(catalog.Resolve(file.get<std::string>()));
        }
        catalog.families_[it.key()] = std::move(files);
    }
    auto defaultFamily = root.find("default");
    if (defaultFamily != root.end()) {
        // Checked after the families are stored, since HasFamily looks them up in the catalogue
        // being built.
        if (!defaultFamily->is_string() || !catalog.HasFamily(defaultFamily->get<std::string>())) {
            return fail("\"default\" must name one of the families");
        }
        catalog.defaultFamily_ = defaultFamily->get<std::string>();
    } else {
        // The map is sorted by name and known to be non-empty here, so without a "default" entry
        // the alphabetically first family is taken: "body" before "title", whatever their order in
        // the file.
        catalog.defaultFamily_ = catalog.families_.begin()->first;
    }
    return catalog;
}

FontCatalog FontCatalog::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font catalogue " + path + " cannot be read; using built-in system fonts");
        return BuiltIn();
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Keeps everything up to and including the last slash: "assets/Fonts/fonts.json" gives
    // "assets/Fonts/". A path without a slash gives an empty base, and Resolve then leaves
    // relative names unchanged.
    std::string baseDir = path.substr(
        0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::string error;
    auto catalog = Parse(text.str(), baseDir, &error);
    if (!catalog) {
        Debug::LogError("Font catalogue " + path + ": " + error + "; using built-in system fonts");
        return BuiltIn();
    }
    return *catalog;
}

FontCatalog FontCatalog::BuiltIn() {
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string droid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    FontCatalog catalog;
    catalog.defaultFamily_ = "body";
    // The order decides which font draws a character that several of them contain. The paths are
    // absolute and baseDir_ stays empty, so they need no Resolve.
    catalog.families_["body"] = {noto + "NotoSans-Regular.ttf", noto + "NotoSansArabic-Regular.ttf",
                                 noto + "NotoSansThai-Regular.ttf", droid,
                                 dejavu + "DejaVuSans.ttf"};
    catalog.families_["title"] = {noto + "NotoSans-Bold.ttf", noto + "NotoSansArabic-Bold.ttf",
                                  noto + "NotoSansThai-Bold.ttf", droid,
                                  dejavu + "DejaVuSans-Bold.ttf"};
    return catalog;
}

std::string FontCatalog::DefaultPath() {
    return std::string(NUMBER_ASSETS_DIR) + "/Fonts/fonts.json";
}

std::vector<std::string> FontCatalog::FamilyNames() const {
    std::vector<std::string> names;
    for (const auto& [name, files] : families_)
        names.push_back(name);
    return names;
}

std::vector<std::string> FontCatalog::ChainFor(const std::string& family) const {
    std::vector<std::string> chain;
    auto append = [&chain](const std::vector<std::string>& files) {
        for (const auto& file : files) {
            // Keeps the first occurrence, so the family's own order wins. A family of A, C with a
            // default of B, C gives A, C, B.
            if (std::find(chain.begin(), chain.end(), file) == chain.end())
                chain.push_back(file);
        }
    };
    if (auto it = families_.find(family); it != families_.end())
        append(it->second);
    // Adds nothing when the family is itself the default, and is the whole chain when the family
    // is unknown.
    if (auto it = families_.find(defaultFamily_); it != families_.end())
        append(it->second);
    return chain;
}

std::string FontCatalog::Resolve(const std::string& file) const {
    // Absolute names pass through unchanged. Otherwise a base of "fonts" or "fonts/" turns "a.ttf"
    // into "fonts/a.ttf", as the slash is added only where it is absent.
    if (file.empty() || file.front() == '/' || baseDir_.empty())
        return file;
    std::string dir = baseDir_;
    if (dir.back() != '/')
        dir += '/';
    return dir + file;
}

}  // namespace engine
