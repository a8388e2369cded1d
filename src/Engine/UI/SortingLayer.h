// Named sorting layers in draw order (Unity's SortingLayer): canvases on a later layer
// draw over those on an earlier one, whatever their sortingOrder. "Default" is 0.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SortingLayer {
  public:
    // Appends a layer above every registered one and returns its value; a known name
    // keeps its place.
    static int Add(std::string_view name);
    // The layer's place in the order; -1 for an unknown name.
    static int GetLayerValueFromName(std::string_view name);
    static bool Exists(std::string_view name) { return GetLayerValueFromName(name) >= 0; }
    // The name at this place; empty when there is none.
    static std::string NameOf(int value);
    static int layerCount();
    // Back to "Default" alone (tests, a fresh game).
    static void ResetToDefault();

    static constexpr std::string_view kDefault = "Default";
};

}  // namespace engine
