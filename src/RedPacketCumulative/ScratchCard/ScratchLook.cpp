/*
 * Paints the scratch cards' pictures, registers them by name, and looks up pictures and texts for
 * the doors and panels. RegisterSprites ties each name to a painting function, and the picture
 * getters rebuild the same name from group and symbol ids, so both sides must spell names alike.
 * It has to run before the first lookup. Colours come from Hue, stepped by id so that neighbouring
 * groups and symbols differ.
 */
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"

#include <cmath>
#include <exception>

#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace RedPacketCumulative {

namespace {

// Converts hue, saturation and value to opaque RGB, with h from 0 to 1 covering six sectors. For h
// 0.5, s 1 and v 1: c is 1, x is 1 and m is 0; sector 3 sets green and blue to 1, giving cyan. The
// modulo sends h = 1 back to sector 0.
engine::Color Hue(float h, float s, float v) {
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h * 6) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

// A symbol: a gem whose shape follows the id (disc, diamond, square, star-ish cross).
engine::Image Symbol(int id) {
    const int size = 160;
    engine::Image image(size, size);
    const engine::Color light = Hue(std::fmod(0.13f * static_cast<float>(id), 1.0f), 0.55f, 1.0f);
    const engine::Color dark = Hue(std::fmod(0.13f * static_cast<float>(id), 1.0f), 0.85f, 0.78f);
    const float c = size / 2.0f, r = size * 0.44f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres are scaled so that the radius is 1. Each shape below yields its own
            // distance d, and the pixel belongs to the gem when d is at most 1.
            const float dx = (static_cast<float>(x) + 0.5f - c) / r;
            const float dy = (static_cast<float>(y) + 0.5f - c) / r;
            float d = 0;
            switch (id % 4) {
                case 0:
                    d = std::sqrt(dx * dx + dy * dy);
                    break;
                case 1:
                    d = std::fabs(dx) + std::fabs(dy);
                    break;
                case 2:
                    // The factor 1.1 shrinks the square to about 0.91 of the radius, so its
                    // corners reach less far out.
                    d = std::max(std::fabs(dx), std::fabs(dy)) * 1.1f;
                    break;
                default:
                    // The smaller of two box distances is the union of an upright and a level bar,
                    // each reaching the full radius one way and 1 / 2.4, about 0.42, the other.
                    d = std::min(std::max(std::fabs(dx) * 2.4f, std::fabs(dy)),
                                 std::max(std::fabs(dx), std::fabs(dy) * 2.4f));
                    break;
            }
            if (d > 1)
                continue;
            // Alpha fades over roughly the last 1.5 pixels to smooth the outline. With r = 70.4, d
            // = 0.99 gives 0.01 * 70.4 / 1.5, about 0.47.
            const float edge = std::min(1.0f, (1 - d) * r / 1.5f);
            const float t = static_cast<float>(y) / size;
            engine::Color col{light.r + (dark.r - light.r) * t, light.g + (dark.g - light.g) * t,
                              light.b + (dark.b - light.b) * t, edge};
            // The outer 18 percent becomes a darker rim, which keeps the same edge alpha.
            if (d > 0.82f)
                col = {dark.r * 0.8f, dark.g * 0.8f, dark.b * 0.8f, edge};
            image.SetPixel(x, y, col);
        }
    }
    return image;
}

}  // namespace

// The "0" is fixed text, not padding: group 9 ends in "09", and 10 would end in "010". An empty
// ledger path falls back to kScratchPath, the path the sprites are registered under.
std::string ScratchLook::GroupPrefix(int groupId) {
    std::string path = RedEnvelopeManager::Instance()->scratchPath;
    if (path.empty())
        path = RedEnvelopeManager::kScratchPath;
    return path + "0" + std::to_string(groupId);
}

void ScratchLook::RegisterSprites() {
    const std::string base = RedEnvelopeManager::kScratchPath;
    for (int g = 1; g <= kGroups; ++g) {
        // The hue moves on by 0.17 per group and wraps at 1: group 1 gives 1.12, hence 0.12.
        const engine::Color top =
            Hue(std::fmod(0.95f + 0.17f * static_cast<float>(g), 1.0f), 0.6f, 1.0f);
        const engine::Color bottom =
            Hue(std::fmod(0.95f + 0.17f * static_cast<float>(g), 1.0f), 0.8f, 0.82f);
        const std::string prefix = base + "0" + std::to_string(g);
        engine::Resources::RegisterSprite(prefix, 300, 600, [top, bottom] {
            return engine::Painter::RoundedBox(
                300, 600, {top, bottom, 36, 6, engine::Color(1, 1, 1, 0.8f), 0});
        });
        // Both ends are included, so ids 0 to kSymbols are registered, the last as "_012". Adding
        // g shifts shape and colour per group: symbol 4 of group 1 is painted as Symbol(5), a
        // diamond.
        for (int s = 0; s <= kSymbols; ++s)
            engine::Resources::RegisterSprite(prefix + "_0" + std::to_string(s), 160, 160,
                                              [s, g] { return Symbol(s + g); });
    }
    engine::Resources::RegisterSprite(kMoney, 140, 140, [] {
        return engine::Painter::Disc(140, engine::Color(0.55f, 0.92f, 0.45f),
                                     engine::Color(0.16f, 0.62f, 0.22f));
    });
    engine::Resources::RegisterSprite(kThirdCoin, 140, 140, [] {
        return engine::Painter::Disc(140, engine::Color(1.0f, 0.9f, 0.4f),
                                     engine::Color(0.93f, 0.55f, 0.08f));
    });
}

std::shared_ptr<const engine::Sprite> ScratchLook::Picture(const std::string& name) {
    return engine::Resources::LoadSprite(name);
}

std::shared_ptr<const engine::Sprite> ScratchLook::GroupPicture(int groupId) {
    return Picture(GroupPrefix(groupId));
}

std::shared_ptr<const engine::Sprite> ScratchLook::SymbolPicture(int groupId, int symbolId) {
    return Picture(GroupPrefix(groupId) + "_0" + std::to_string(symbolId));
}

// A missing manager, a missing row and a thrown std::exception all end in the key itself, so
// callers can show the result without a check.
std::string ScratchLook::Text(const std::string& key) {
    try {
        auto* texts = LanguageLocalizationManager::GetInstance();
        if (!texts)
            return key;
        std::string text = texts->GetString(key);
        return text == LanguageLocalizationManager::kNotFound ? key : text;
    } catch (const std::exception&) {
        return key;
    }
}

std::string ScratchLook::Currency() {
    return RedEnvelopeManager::Instance()->GetCountrySymbol().currencySymbol;
}

}  // namespace RedPacketCumulative
