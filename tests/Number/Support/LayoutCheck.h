// Checks a drawn screen the way a player sees it: every label shows its whole text inside
// its box, nothing that is drawn lies partly off screen, and no two controls that take taps
// overlap. Call after the renderer has drawn the frame (labels report their last draw).
// Each fault is one line naming the object by its path, so a failure reads as a list.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/TouchButtonBase.h"

namespace Number::test {

struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

inline ScreenBox BoxOf(const engine::GameObject& object) {
    const auto corners = object.transform()->GetWorldCorners();
    ScreenBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.bottom = std::min(box.bottom, c.y);
        box.top = std::max(box.top, c.y);
    }
    return box;
}

inline std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (; object; object = object->parent())
        path = path.empty() ? object->name() : object->name() + "/" + path;
    return path;
}

// Shown to the player: active, with some alpha, and (for a label) some text.
inline bool Drawn(const engine::Graphic& graphic) {
    if (!graphic.enabled() || graphic.color().a <= 0)
        return false;
    if (const auto* text = dynamic_cast<const engine::Text*>(&graphic))
        return !text->text().empty();
    return true;
}

// The object whose components get a press on `object`: itself or the nearest above it.
inline const engine::GameObject* HandlerOf(const engine::GameObject* object) {
    for (; object; object = object->parent()) {
        for (const auto& component : object->components()) {
            if (component->WantsPointerEvents())
                return object;
        }
    }
    return nullptr;
}

// The object takes taps now: a press handler that is switched on.
inline bool TakesTaps(const engine::GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->enabled() || !component->WantsPointerEvents())
            continue;
        if (const auto* selectable = dynamic_cast<const engine::Selectable*>(component.get());
            selectable && !selectable->IsInteractable())
            continue;
        if (const auto* touch = dynamic_cast<const TouchButtonBase*>(component.get());
            touch && !touch->allowTouch)
            continue;
        if (const auto* click = dynamic_cast<const ClickAnimBase*>(component.get());
            click && !click->click)
            continue;
        return true;
    }
    return false;
}

class LayoutCheck {
  public:
    // A pixel of slack on every comparison: corners are in float screen pixels.
    static constexpr float kSlack = 1.0f;

    // Labels and drawn graphics under `root`; the controls of `root` against each other.
    // Returns how many labels it looked at.
    int Screen(const engine::GameObject& root) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        std::vector<std::pair<const engine::GameObject*, ScreenBox>> controls;
        // Labels, and the seen controls that might cover them, with their layer (a dimmer
        // or blocker over the whole screen starts a new one) and draw order.
        struct Placed {
            const engine::GameObject* object;
            ScreenBox box;
            int layer, order;
        };
        std::vector<Placed> texts, seenControls;
        int layer = 0, order = 0;
        for (engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
            if (!graphic->enabled())
                continue;
            const engine::GameObject* object = graphic->gameObject();
            const ScreenBox box = BoxOf(*object);
            ++order;
            if (Drawn(*graphic) && box.width() >= w - kSlack && box.height() >= h - kSlack)
                ++layer;
            // A press on a graphic goes to the nearest handler above it, seen or not (an
            // invisible touch zone takes taps as a button does).
            if (graphic->raycastTarget) {
                const engine::GameObject* handler = HandlerOf(object);
                if (handler && TakesTaps(*handler) &&
                    !(box.width() >= w - kSlack && box.height() >= h - kSlack)) {
                    controls.push_back({handler, box});
                    if (Drawn(*graphic))
                        seenControls.push_back({handler, box, layer, order});
                }
            }
            if (!Drawn(*graphic))
                continue;
            if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
                if (!text->drawnWhole())
                    Fault(object, "text \"" + text->text() + "\" does not fit its box (drawn at " +
                                      std::to_string(text->drawnPixelSize()) + " px)");
                texts.push_back({object, DrawnBox(*text), layer, order});
            }
            // A backdrop, dimmer or blocker covers the screen on purpose.
            const bool cover = box.width() >= w - kSlack || box.height() >= h - kSlack;
            if (!cover && (box.left < -kSlack || box.bottom < -kSlack || box.right > w + kSlack ||
                           box.top > h + kSlack))
                Fault(object, "lies partly off screen " + Describe(box));
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto& [a, boxA] = controls[i];
                const auto& [b, boxB] = controls[j];
                if (a == b || a->IsChildOf(b) || b->IsChildOf(a))
                    continue;
                if (Overlap(boxA, boxB))
                    Fault(a, "takes taps over " + PathOf(b) + " " + Describe(boxA) + " / " +
                                 Describe(boxB));
            }
        }

        // A control drawn over a label it is not part of, in the same layer, hides some of it.
        for (const Placed& text : texts) {
            for (const Placed& control : seenControls) {
                if (control.layer != text.layer || control.order < text.order ||
                    control.object == text.object || text.object->IsChildOf(control.object))
                    continue;
                if (Overlap(text.box, control.box))
                    Fault(text.object, "text \"" +
                                           text.object->GetComponent<engine::Text>()->text() +
                                           "\" lies under " + PathOf(control.object) + " " +
                                           Describe(text.box) + " / " + Describe(control.box));
            }
        }
        return static_cast<int>(texts.size());
    }

    void Fault(const engine::GameObject* object, const std::string& what) {
        faults.push_back(where + PathOf(object) + ": " + what);
    }

    std::string where;  // prefix of the next faults: the case being checked
    std::vector<std::string> faults;

  private:
    static bool Overlap(const ScreenBox& a, const ScreenBox& b) {
        const float across = std::min(a.right, b.right) - std::max(a.left, b.left);
        const float up = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
        return across > kSlack && up > kSlack;
    }
    // Where the label's text was drawn, on screen.
    static ScreenBox DrawnBox(const engine::Text& text) {
        const engine::Rect& r = text.drawnRect();
        const engine::RectTransform* t = text.rectTransform();
        const engine::Vector2 a = t->TransformPoint({r.x, r.y});
        const engine::Vector2 b = t->TransformPoint({r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static std::string Describe(const ScreenBox& box) {
        char text[96];
        std::snprintf(text, sizeof text, "[%.0f,%.0f..%.0f,%.0f]", box.left, box.bottom, box.right,
                      box.top);
        return text;
    }
};

}  // namespace Number::test
