// CanvasWalk: finds the enabled canvases, orders them for drawing (sorting layer, then
// sortingOrder, then hierarchy order) and visits each one's graphics in hierarchy
// order with what the canvas groups and masks above a graphic make of it. The renderer
// and the event system share it, so what the pointer hits is what is drawn.
#pragma once

#include <vector>

#include "Engine/Core/RectTransform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Mask;
class RectMask2D;

struct GraphicState {
    float alpha = 1;  // product of the canvas groups' alphas
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // world space (y up), when clipped
};

// A canvas that starts its own place in the draw order: a root canvas, or a nested
// one that overrides sorting. Other nested canvases draw inside their parent's batch.
struct CanvasBatch {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    int layer = 0;
    int order = 0;
    int pathBegin = 0, pathLength = 0;  // sibling indices from the scene root
};

class CanvasWalk {
  public:
    enum class Purpose { Draw, Raycast };

    class Visitor {
      public:
        // `visible` is false for a mask's own graphic when the mask hides it.
        virtual void Visit(Graphic& graphic, const GraphicState& state, bool visible) = 0;

      protected:
        ~Visitor() = default;
    };

    // Places the root canvases on the screen and returns the batches in draw order.
    const std::vector<CanvasBatch>& Prepare();
    // Visits the batch's graphics in draw order. Drawing skips subtrees that are fully
    // transparent; raycasting does not (a transparent image still blocks the pointer).
    void Walk(const CanvasBatch& batch, Purpose purpose, Visitor& visitor);

  private:
    struct NodeParts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Canvas* canvas = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
    };
    static NodeParts PartsOf(const GameObject* node);
    static void Apply(const GameObject* node, const NodeParts& parts, GraphicState& state,
                      bool clipChildren);
    GraphicState InheritedState(const GameObject* batchRoot);
    void WalkNode(const GameObject* node, GraphicState state, Purpose purpose, Visitor& visitor,
                  bool batchRoot);
    void AppendPath(const GameObject* node);

    std::vector<CanvasBatch> batches_;
    std::vector<int> paths_;
    std::vector<const GameObject*> ancestors_;
};

}  // namespace engine
