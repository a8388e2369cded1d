/*
 * Maps window priorities to named sorting layers through a single table; the calls that touch the
 * engine's layers register the names first, so callers need no setup step.
 */
#include "Frameworks/UIFramework/WindowSortingLayers.h"

#include <array>
#include <utility>

#include "Engine/UI/Canvas.h"
#include "Engine/UI/SortingLayer.h"

namespace kozu::uiframework {

namespace {

// Order matters: Register adds from first to last, the first entry is NameOf's fallback and the
// last is the layer PlaceOverWindows uses.
constexpr std::array<std::pair<EWindowPriority, const char*>, 9> kLayers{{
    {EWindowPriority::UILayer0, "UILayer0"},
    {EWindowPriority::UILayer10, "UILayer10"},
    {EWindowPriority::UILayer20, "UILayer20"},
    {EWindowPriority::UILayer30, "UILayer30"},
    {EWindowPriority::UILayer40, "UILayer40"},
    {EWindowPriority::UILayer50, "UILayer50"},
    {EWindowPriority::UILayer60, "UILayer60"},
    {EWindowPriority::UILayer70, "UILayer70"},
    {EWindowPriority::UILayer80, "UILayer80"},
}};

}  // namespace

void WindowSortingLayers::Register() {
    for (const auto& [priority, name] : kLayers)
        engine::SortingLayer::Add(name);
}

std::string WindowSortingLayers::NameOf(EWindowPriority priority) {
    for (const auto& [value, name] : kLayers) {
        if (value == priority)
            return name;
    }
    // A priority without a row ends up on "UILayer0", so the result is never empty.
    return kLayers.front().second;
}

int WindowSortingLayers::ValueOf(EWindowPriority priority) {
    Register();
    return engine::SortingLayer::GetLayerValueFromName(NameOf(priority));
}

void WindowSortingLayers::PlaceOverWindows(engine::Canvas* canvas) {
    Register();
    canvas->set_sortingLayerName(kLayers.back().second);
}

}  // namespace kozu::uiframework
