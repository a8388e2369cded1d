/*
 * Keeps one program-wide list of names in which a layer's index is its value, so lookups are
 * linear searches and "Default" starts at 0.
 */
#include "Engine/UI/SortingLayer.h"

#include <vector>

namespace engine {

namespace {

std::vector<std::string>& Layers() {
    // Built on first use, so layers can be added during static initialisation.
    static std::vector<std::string> layers{std::string(SortingLayer::kDefault)};
    return layers;
}

}  // namespace

int SortingLayer::Add(std::string_view name) {
    // On a fresh list, adding "A" twice returns 1 both times.
    if (const int known = GetLayerValueFromName(name); known >= 0)
        return known;
    Layers().emplace_back(name);
    return static_cast<int>(Layers().size()) - 1;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string SortingLayer::NameOf(int value) {
    const auto& layers = Layers();
    if (value < 0 || value >= static_cast<int>(layers.size()))
        return {};
    return layers[value];
}

int SortingLayer::layerCount() {
    return static_cast<int>(Layers().size());
}

void SortingLayer::ResetToDefault() {
    // Values handed out earlier, other than 0, stop naming a layer.
    Layers().assign(1, std::string(kDefault));
}

}  // namespace engine
