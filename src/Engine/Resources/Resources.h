// Resources by name, as Unity's Resources.Load: object templates (built in code),
// sprites (painted by code or PNG files), text assets and sound files under the
// assets folder. A name that does not resolve gives null / nullopt and a log line,
// never a crash; names are checked before they reach the file system.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"

namespace engine {

class GameObject;

// Builds a fresh object tree under `parent` (nullptr: a scene root) and returns its root.
using TemplateFactory = std::function<GameObject*(GameObject* parent)>;
using SpritePainter = std::function<Image()>;
using ImageLoader = std::function<std::optional<Image>(const std::string& path)>;

class Resources {
  public:
    // The assets folder (defaults to the one the build was made from).
    static void SetRoot(std::string path);
    static const std::string& Root();

    static void RegisterTemplate(std::string name, TemplateFactory factory);
    static bool HasTemplate(std::string_view name);
    // Instantiates the template; null and an error line when there is none.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);

    // A sprite painted by code on first use, then shared.
    static void RegisterSprite(std::string name, SpritePainter painter, SpriteBorder border = {});
    // The same for a sprite of a known size, painted only when it is first drawn. Its name
    // and size stand for one picture: registered again at the same size, it shares the
    // picture already painted instead of painting it again (until Reset()).
    static void RegisterSprite(std::string name, int width, int height, SpritePainter painter,
                               SpriteBorder border = {});
    // Registered sprites first, then "<root>/<name>.png" through the image loader.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    static void SetImageLoader(ImageLoader loader);

    // "<root>/<name>" with the first extension that exists (.txt, .json, .csv, .bytes).
    static std::optional<std::string> LoadText(std::string_view name);
    // A registered text asset wins over the file (used for generated tables and tests).
    static void RegisterText(std::string name, std::string content);

    // The checked path of "<root>/<name><ext>" for the first extension that exists.
    static std::optional<std::string> ResolvePath(std::string_view name,
                                                  const std::vector<std::string>& extensions);
    // Relative, no "..", no leading dots, no backslashes or control characters.
    static bool IsSafeName(std::string_view name);

    // Forgets everything registered (tests).
    static void Reset();
};

}  // namespace engine
