// Names in a configuration document that the app fills in at start: every "${name}" inside
// a text value of the document (and of the download address) becomes the value set for
// it. The app sets "backend" to the base address of the backend it talks to (the embedded
// one listens on a port chosen at start), so one packaged document serves every setup.
// A name without a value stays as written. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace KozuGames::Config {

class ConfigPlaceholders {
  public:
    static void Set(std::string name, std::string value);
    static void Clear();

    // `text` with every known "${name}" replaced.
    static std::string Apply(std::string_view text);
    // `text` with a leading known value turned back into its "${name}" (the longest value
    // wins), so an address kept across runs follows a backend that moved to a new port.
    static std::string Unapply(std::string_view text);
    // The same for every text value (not the keys) inside a parsed document.
    static void ApplyToDocument(nlohmann::ordered_json& document);
};

}  // namespace KozuGames::Config
