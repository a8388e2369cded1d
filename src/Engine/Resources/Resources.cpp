/*
 * Holds one program-wide registry of templates, sprites and texts, and falls back to files under
 * the root for sprites and texts that were not registered. File names pass through ResolvePath,
 * which refuses unsafe ones and checks that the file found really lies inside the root. Sprites
 * are cached once made, while text files are read again on each call. The maps have no lock, so
 * calls must not overlap between threads.
 */
#include "Engine/Resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"

namespace engine {

namespace {

// LoadSprite fills `made` in one of three ways: from `painted` if a picture was carried over,
// lazily if both sizes are positive, or by running the painter at once if they are zero.
struct SpriteEntry {
    SpritePainter painter;
    SpriteBorder border;
    std::shared_ptr<Sprite> made;
    int width = 0, height = 0;             // known up front: painted on first draw
    std::shared_ptr<const Image> painted;  // the picture of an earlier registration
};

// The transparent std::less<> lets the maps be searched by string_view without building a string.
struct Registry {
    std::string root = NUMBER_ASSETS_DIR;
    std::map<std::string, TemplateFactory, std::less<>> templates;
    std::map<std::string, SpriteEntry, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> loadedSprites;
    std::map<std::string, std::string, std::less<>> texts;
    ImageLoader imageLoader;
};

// Built on the first call, so registering from another file's static initialiser works whatever
// the initialisation order.
Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void Resources::SetRoot(std::string path) {
    State().root = std::move(path);
}
// Refers to the live string, so a later SetRoot changes what the caller sees.
const std::string& Resources::Root() {
    return State().root;
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 512 || name.front() == '/')
        return false;
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "ui/" the last start is 3,
    // the part there is empty, and the name is refused.
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty part means a doubled or trailing slash; the leading dot covers ".", ".." and
        // hidden files alike.
        if (part.empty() || part.front() == '.')
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    // Unsigned, so the bytes of UTF-8 letters stay above 0x7f; as signed chars they would be
    // negative and count as control characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return false;
    }
    return true;
}

// Extensions are tried in the order given. A name without a file is not logged here; that is left
// to the caller.
std::optional<std::string> Resources::ResolvePath(std::string_view name,
                                                  const std::vector<std::string>& extensions) {
    if (!IsSafeName(name)) {
        Debug::LogError("Resource name refused: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // Made canonical as well, so that it can be compared with the resolved candidate part by part.
    const fs::path root = fs::weakly_canonical(State().root, ec);
    for (const std::string& ext : extensions) {
        fs::path candidate = root / (std::string(name) + ext);
        if (!fs::is_regular_file(candidate, ec))
            continue;
        // A link inside the assets must not lead outside them.
        const fs::path real = fs::weakly_canonical(candidate, ec);
        // For a root of /a/assets, a link to /a/other.png comes out as "../other.png" and is
        // skipped.
        auto rel = real.lexically_relative(root);
        if (ec || rel.empty() || *rel.begin() == "..")
            continue;
        return real.string();
    }
    return std::nullopt;
}

void Resources::RegisterTemplate(std::string name, TemplateFactory factory) {
    State().templates[std::move(name)] = std::move(factory);
}

bool Resources::HasTemplate(std::string_view name) {
    return State().templates.find(name) != State().templates.end();
}

GameObject* Resources::Instantiate(std::string_view name, GameObject* parent) {
    auto it = State().templates.find(name);
    if (it == State().templates.end()) {
        Debug::LogError("Resource template not found: \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second(parent);
}

// Replaces an entry of the same name; sprites already handed out live on through their shared
// pointers. The zero size makes LoadSprite paint at once.
void Resources::RegisterSprite(std::string name, SpritePainter painter, SpriteBorder border) {
    State().sprites[std::move(name)] =
        SpriteEntry{std::move(painter), border, nullptr, 0, 0, nullptr};
}

void Resources::RegisterSprite(std::string name, int width, int height, SpritePainter painter,
                               SpriteBorder border) {
    auto& sprites = State().sprites;
    // Screens register their pictures each time they are built; a code-made picture is
    // the same every time, so one already painted at this size is shared, not painted
    // again. (The sprite itself is new: its texture belongs to a device that may be gone.)
    std::shared_ptr<const Image> painted;
    if (auto it = sprites.find(name); it != sprites.end()) {
        const SpriteEntry& old = it->second;
        // If the old sprite was never loaded or drawn, the picture it had inherited is passed on,
        // so it survives several registrations in a row.
        if (old.width == width && old.height == height)
            painted = old.made && old.made->painted() ? old.made->sharedPixels() : old.painted;
    }
    sprites[std::move(name)] =
        SpriteEntry{std::move(painter), border, nullptr, width, height, std::move(painted)};
}

void Resources::SetImageLoader(ImageLoader loader) {
    State().imageLoader = std::move(loader);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
    auto& state = State();
    if (auto it = state.sprites.find(name); it != state.sprites.end()) {
        SpriteEntry& entry = it->second;
        if (!entry.made && entry.painted) {
            entry.made = std::make_shared<Sprite>(std::string(name), entry.painted, entry.border);
        } else if (!entry.made && entry.width > 0 && entry.height > 0) {
            // Only the painter is handed over; nothing is painted here.
            entry.made = std::make_shared<Sprite>(std::string(name), entry.width, entry.height,
                                                  entry.painter, entry.border);
        } else if (!entry.made) {
            auto pixels = std::make_shared<const Image>(entry.painter());
            entry.made =
                std::make_shared<Sprite>(std::string(name), std::move(pixels), entry.border);
        }
        return entry.made;
    }
    // Only successes are cached, so a missing file is looked for, and logged, again on each call.
    if (auto it = state.loadedSprites.find(name); it != state.loadedSprites.end())
        return it->second;
    std::optional<std::string> path = ResolvePath(name, {".png"});
    if (path && state.imageLoader) {
        if (std::optional<Image> image = state.imageLoader(*path)) {
            auto sprite = std::make_shared<Sprite>(
                std::string(name), std::make_shared<const Image>(std::move(*image)));
            state.loadedSprites.emplace(std::string(name), sprite);
            return sprite;
        }
    }
    Debug::LogError("Sprite not found: \"" + std::string(name) + "\"");
    return nullptr;
}

void Resources::RegisterText(std::string name, std::string content) {
    State().texts[std::move(name)] = std::move(content);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (auto it = State().texts.find(name); it != State().texts.end())
        return it->second;
    // With both levels.txt and levels.json present, "levels" gives the .txt. The empty extension
    // comes last and lets a name carry its own, such as "table.csv".
    std::optional<std::string> path = ResolvePath(name, {".txt", ".json", ".csv", ".bytes", ""});
    if (!path) {
        Debug::LogError("Text asset not found: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Catches a file that failed to open. An empty file sets the fail bit on `content`, not on
    // `in`, and so returns an empty string.
    if (!in && !in.eof()) {
        Debug::LogError("Text asset unreadable: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return content.str();
}

// The root and the image loader are kept.
void Resources::Reset() {
    auto& state = State();
    state.templates.clear();
    state.sprites.clear();
    state.loadedSprites.clear();
    state.texts.clear();
}

}  // namespace engine
