/*
 * Keeps a registry of enabled canvases and places root canvases over the screen. OnEnable and
 * OnDisable maintain the registry, whose order is the order of enabling. Whether a canvas is a
 * root is worked out from its parents on each call and not cached, so UpdateRootPlacement follows
 * changes in the hierarchy the next time it runs.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Debug.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/SortingLayer.h"

namespace engine {

namespace {

// Never destroyed: canvases of a scene torn down at exit still unregister safely.
std::vector<Canvas*>& Registry() {
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

void Unregister(Canvas* canvas) {
    auto& canvases = Registry();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
}

Canvas* EnabledCanvasOn(const GameObject* object) {
    for (const auto& component : object->components()) {
        auto* canvas = dynamic_cast<Canvas*>(component.get());
        if (canvas && canvas->IsAlive() && canvas->enabled())
            return canvas;
    }
    return nullptr;
}

}  // namespace

Canvas::~Canvas() {
    // Removing a canvas that is not in the registry changes nothing, so this may follow an
    // OnDisable that already did it.
    Unregister(this);
}

const std::vector<Canvas*>& Canvas::allEnabled() {
    return Registry();
}

void Canvas::OnEnable() {
    auto& canvases = Registry();
    if (std::find(canvases.begin(), canvases.end(), this) == canvases.end())
        canvases.push_back(this);
    UpdateRootPlacement();
}

void Canvas::OnDisable() {
    Unregister(this);
}

void Canvas::set_sortingLayerName(std::string name) {
    if (!SortingLayer::Exists(name))
        Debug::LogWarning("Canvas \"" + this->name() + "\": unknown sorting layer \"" + name +
                          "\", drawn on Default until it is registered");
    sortingLayerName_ = std::move(name);
}

int Canvas::sortingLayerID() const {
    // A negative lookup result becomes 0, which is how an unregistered name sorts as Default.
    return std::max(0, SortingLayer::GetLayerValueFromName(sortingLayerName_));
}

void Canvas::set_sortingLayerID(int layerValue) {
    std::string name = SortingLayer::NameOf(layerValue);
    if (name.empty()) {
        Debug::LogWarning("Canvas \"" + this->name() + "\": no sorting layer " +
                          std::to_string(layerValue) + ", kept \"" + sortingLayerName_ + "\"");
        return;
    }
    sortingLayerName_ = std::move(name);
}

void Canvas::set_scaleFactor(float scale) {
    // UpdateRootPlacement divides by this factor, so zero, negative, infinite and NaN values
    // become 1.
    scaleFactor_ = (std::isfinite(scale) && scale > 0) ? scale : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* node = gameObject()->parent(); node; node = node->parent()) {
        if (EnabledCanvasOn(node))
            return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const GameObject* node = gameObject()->parent(); node; node = node->parent()) {
        // The walk goes on past the first match, so the topmost enabled canvas wins; with none
        // above, the canvas is its own root.
        if (Canvas* above = EnabledCanvasOn(node))
            root = above;
    }
    return root;
}

void Canvas::UpdateRootPlacement() {
    RectTransform* rect = transform();
    if (!isRootCanvas()) {
        // Drops the placement left from a time when this canvas was a root.
        rect->ClearRootOverride();
        return;
    }
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        set_scaleFactor(scaler->ScaleFactorFor(screen));
    // Read after the scaler has run, so it holds the value set_scaleFactor accepted.
    const float scale = scaleFactor_;
    const Vector2 pivot = rect->pivot();
    // The origin goes to the pivot's point on the screen and the size is in canvas units: a 1920 x
    // 1080 screen at scale 2 with pivot (0.5, 0.5) gives position (960, 540) and size 960 x 540.
    rect->SetRootOverride(
        Matrix2D::TRS({screen.x * pivot.x, screen.y * pivot.y}, 0, {scale, scale}), screen / scale);
}

}  // namespace engine
