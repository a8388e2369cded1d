// The font families text can ask for, read from assets/Fonts/fonts.json: each family is an
// ordered list of font files, and text uses the first file that has a glyph for a character.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontCatalog {
  public:
    // {"default": "body", "families": {"body": ["/usr/share/.../NotoSans-Regular.ttf", ...]}}.
    // Relative file names are taken from `baseDir`. Nullopt with `error` set for bad input.
    static std::optional<FontCatalog> Parse(std::string_view json, const std::string& baseDir,
                                            std::string* error);
    // Reads the file; on any problem logs an error and returns BuiltIn(), so text still draws.
    static FontCatalog Load(const std::string& path);
    // Common system fonts, for when the catalogue file is missing or broken.
    static FontCatalog BuiltIn();
    // assets/Fonts/fonts.json of the source tree.
    static std::string DefaultPath();

    const std::string& defaultFamily() const { return defaultFamily_; }
    bool HasFamily(const std::string& family) const { return families_.count(family) != 0; }
    std::vector<std::string> FamilyNames() const;
    // The family's files followed by the default family's ones (no repeats): what a
    // character falls back to when the family has no glyph for it. Unknown families get
    // the default chain.
    std::vector<std::string> ChainFor(const std::string& family) const;
    // Where a relative font file of this catalogue lives.
    std::string Resolve(const std::string& file) const;

  private:
    std::string baseDir_;
    std::string defaultFamily_;
    std::map<std::string, std::vector<std::string>> families_;
};

}  // namespace engine
