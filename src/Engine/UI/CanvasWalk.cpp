/*
 * Turns the object tree into an ordered list of canvas batches and then walks one batch at a time.
 * Prepare must run first, as Walk takes a batch from its list. Walk gathers what the batch root
 * inherits from its ancestors, then recurses downward, handing each graphic to the visitor before
 * its children. GraphicState is passed by value, so what one child adds doesn't leak into its
 * siblings.
 */
#include "Engine/UI/CanvasWalk.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectMask2D.h"

namespace engine {

namespace {

// Axis-aligned box around the four corners, so a rotated rect yields a box larger than itself.
Rect WorldBounds(const RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& corner : corners) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that don't meet get size 0 instead of a negative one: spans 0 to 10 and 20 to 30 give
    // x0 = 20, x1 = 10 and width 0, which WalkNode takes as a reason to stop.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

CanvasWalk::NodeParts CanvasWalk::PartsOf(const GameObject* node) {
    NodeParts parts;
    for (const auto& component : node->components()) {
        if (!component->IsAlive() || !component->enabled())
            continue;
        auto* ui = dynamic_cast<UIBehaviour*>(component.get());
        if (!ui)
            continue;
        switch (ui->role_) {
            case UIBehaviour::UIRole::Graphic:
                // The first enabled graphic, group or canvas on an object wins; for the two mask
                // kinds below, the last one does.
                if (!parts.graphic)
                    parts.graphic = static_cast<Graphic*>(ui);
                break;
            case UIBehaviour::UIRole::CanvasGroup:
                if (!parts.group)
                    parts.group = static_cast<CanvasGroup*>(ui);
                break;
            case UIBehaviour::UIRole::Canvas:
                if (!parts.canvas)
                    parts.canvas = static_cast<Canvas*>(ui);
                break;
            case UIBehaviour::UIRole::Mask:
                parts.mask = static_cast<Mask*>(ui);
                break;
            case UIBehaviour::UIRole::RectMask2D:
                parts.rectMask = static_cast<RectMask2D*>(ui);
                break;
            case UIBehaviour::UIRole::None:
                break;
        }
    }
    return parts;
}

void CanvasWalk::Apply(const GameObject* node, const NodeParts& parts, GraphicState& state,
                       bool clipChildren) {
    if (const CanvasGroup* group = parts.group) {
        // A group that ignores its parents replaces the inherited values instead of combining with
        // them: alpha 0.5 under an inherited 0.5 gives 0.5 here and 0.25 in the other branch. The
        // clip is inherited either way.
        if (group->ignoreParentGroups()) {
            state.alpha = group->alpha();
            state.blocksRaycasts = group->blocksRaycasts();
        } else {
            state.alpha *= group->alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
        }
    }
    if (clipChildren && (parts.mask || parts.rectMask)) {
        const Rect bounds = WorldBounds(node->transform());
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
}

void CanvasWalk::AppendPath(const GameObject* node) {
    const size_t begin = paths_.size();
    for (const GameObject* step = node; step; step = step->parent())
        paths_.push_back(step->GetSiblingIndex());
    // The climb pushes indices from the object up to the root. Reversing just the new tail puts
    // the root first, as the comparison in Prepare needs, and leaves earlier batches' paths alone.
    std::reverse(paths_.begin() + static_cast<std::ptrdiff_t>(begin), paths_.end());
}

const std::vector<CanvasBatch>& CanvasWalk::Prepare() {
    batches_.clear();
    paths_.clear();
    for (Canvas* canvas : Canvas::allEnabled()) {
        if (!canvas->IsAlive() || !canvas->isActiveAndEnabled())
            continue;
        canvas->UpdateRootPlacement();
        const bool root = canvas->isRootCanvas();
        if (!root && !canvas->overrideSorting)
            continue;
        CanvasBatch batch;
        batch.canvas = canvas;
        batch.root = root ? canvas : canvas->rootCanvas();
        batch.layer = canvas->sortingLayerID();
        batch.order = canvas->sortingOrder;
        // Kept as an offset, since paths_ may reallocate while later batches are added.
        batch.pathBegin = static_cast<int>(paths_.size());
        AppendPath(canvas->gameObject());
        batch.pathLength = static_cast<int>(paths_.size()) - batch.pathBegin;
        batches_.push_back(batch);
    }
    std::sort(batches_.begin(), batches_.end(), [this](const CanvasBatch& a, const CanvasBatch& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        // A path that is a prefix of another sorts first: {0, 2} comes before {0, 2, 1}, so a
        // parent canvas is drawn before, and thus beneath, one nested in it.
        return std::lexicographical_compare(
            paths_.begin() + a.pathBegin, paths_.begin() + a.pathBegin + a.pathLength,
            paths_.begin() + b.pathBegin, paths_.begin() + b.pathBegin + b.pathLength);
    });
    return batches_;
}

GraphicState CanvasWalk::InheritedState(const GameObject* batchRoot) {
    ancestors_.clear();
    for (const GameObject* node = batchRoot->parent(); node; node = node->parent())
        ancestors_.push_back(node);
    GraphicState state;
    // Outermost ancestor first, so a group with ignoreParentGroups discards what was gathered
    // above it and keeps what comes below. Ancestors' masks clip a nested batch too.
    for (auto it = ancestors_.rbegin(); it != ancestors_.rend(); ++it)
        Apply(*it, PartsOf(*it), state, true);
    return state;
}

void CanvasWalk::Walk(const CanvasBatch& batch, Purpose purpose, Visitor& visitor) {
    const GameObject* root = batch.canvas->gameObject();
    WalkNode(root, InheritedState(root), purpose, visitor, true);
}

void CanvasWalk::WalkNode(const GameObject* node, GraphicState state, Purpose purpose,
                          Visitor& visitor, bool batchRoot) {
    if (!node->IsAlive() || !node->activeInHierarchy())
        return;
    const NodeParts parts = PartsOf(node);
    // The batchRoot test lets a nested canvas with its own sorting be walked when it is the start
    // of the batch.
    if (parts.canvas && parts.canvas->overrideSorting && !batchRoot)
        return;  // drawn in its own batch
    // Masks are left out of this first pass because a mask clips its children, not the graphic
    // beside it on the same object.
    Apply(node, parts, state, false);
    if (purpose == Purpose::Draw && state.alpha <= 0)
        return;
    if (parts.graphic)
        visitor.Visit(*parts.graphic, state, !parts.mask || parts.mask->showMaskGraphic);
    // The group slot is passed as null so that its alpha, already multiplied in above, isn't
    // counted twice.
    Apply(node, {nullptr, nullptr, nullptr, parts.mask, parts.rectMask}, state, true);
    if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0))
        return;  // nothing below can show or be hit
    const auto& children = node->children();
    for (size_t i = 0; i < children.size(); ++i)
        WalkNode(children[i].get(), state, purpose, visitor, false);
}

}  // namespace engine
