// Canvas: the root of a tree of UI graphics drawn over the screen (Unity's screen-space
// overlay canvas). A root canvas covers the whole screen at its scale factor (from a
// CanvasScaler on the same object when there is one). A nested canvas draws with its
// parent in hierarchy order, unless overrideSorting gives it its own layer and order.
// Canvases draw by sorting layer, then sortingOrder, then hierarchy order.
#pragma once

#include <string>
#include <vector>

#include "Engine/UI/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public UIBehaviour {
  public:
    Canvas() : UIBehaviour(UIRole::Canvas) {}
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;  // nested canvases only
    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    // An unregistered name is kept (it may be registered later) and sorts as Default.
    void set_sortingLayerName(std::string name);
    // The layer's value (its place in SortingLayer's order).
    int sortingLayerID() const;
    void set_sortingLayerID(int layerValue);

    // Screen pixels per canvas unit; a CanvasScaler on this object sets it.
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float scale);

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Puts a root canvas over the screen (Screen's size); the renderer and the event
    // system call it before each use, so a resize takes effect at once.
    void UpdateRootPlacement();

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& allEnabled();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { UpdateRootPlacement(); }

  private:
    std::string sortingLayerName_{"Default"};
    float scaleFactor_ = 1;
};

}  // namespace engine
