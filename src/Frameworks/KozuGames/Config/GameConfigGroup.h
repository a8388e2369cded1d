// One configuration document: the alternative configurations of type T, each with its
// own label and draw ratio, plus the switches of the outside loader.
//
//   {"configs":[{...}, ...], "enableConfigLoader":false, "configLoaderTimeout":3}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Json/JsonRecord.h"

namespace KozuGames::Config {

template <class T>
struct GameConfigGroup {
    std::vector<T> configs;
    bool enableConfigLoader = false;
    float configLoaderTimeout = 3;  // seconds handed to the outside loader

    // The configuration labelled `label`; else one drawn by the labels' ratios (a draw of
    // 0..99 against their running sum); else the first. Null only when `configs` is empty.
    const T* GetConfigByLabel(const std::string& label) const {
        for (const T& config : configs) {
            if (config.getUserLabel() == label)
                return &config;
        }
        if (configs.empty())
            return nullptr;
        const int draw = engine::Random::Range(0, 100);
        int64_t runningSum = 0;  // documents may hold any ratios; keep the sum exact
        for (const T& config : configs) {
            runningSum += config.getLabelRatio();
            if (draw < runningSum)
                return &config;
        }
        return &configs.front();
    }
};

template <class T>
void to_json(nlohmann::ordered_json& json, const GameConfigGroup<T>& group) {
    json = nlohmann::ordered_json::object();
    engine::json_record::WriteField(json, "configs", group.configs);
    engine::json_record::WriteField(json, "enableConfigLoader", group.enableConfigLoader);
    engine::json_record::WriteField(json, "configLoaderTimeout", group.configLoaderTimeout);
}

template <class T>
void from_json(const nlohmann::ordered_json& json, GameConfigGroup<T>& group) {
    engine::json_record::ExpectObject(json);
    engine::json_record::ReadField(json, "configs", group.configs);
    engine::json_record::ReadField(json, "enableConfigLoader", group.enableConfigLoader);
    engine::json_record::ReadField(json, "configLoaderTimeout", group.configLoaderTimeout);
}

}  // namespace KozuGames::Config
