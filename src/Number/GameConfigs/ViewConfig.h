// Screen-dependent layout of the board, in reference-canvas units (1080 x 1920), and the
// tile background choice. Init reads the screen size, scales the board sizes for screens
// taller than the reference and publishes the shared tile look (NumberItemLook).
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Vector.h"

namespace engine {
class Sprite;
}

namespace Number {

class ViewConfig {
  public:
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // computed by Init
    engine::Vector2 referenceSize{1080, 1920};
    engine::Vector2 phoneSize{};  // computed: screen pixels
    engine::Vector2 realSize{};   // computed: screen in canvas units
    engine::Vector2 gameContentSize{0, 1080};
    engine::Vector2 gameBoxSize{1000, 1000};
    engine::Vector2 gameBoxBgSize{1028, 1038};
    engine::Vector2 gameBoxOffset{0, -96};
    engine::Vector2 numberSize{200, 200};
    // One tile background per board background, ids 0..8 (scene-set).
    std::vector<std::shared_ptr<const engine::Sprite>> itemBgs;

    // Publishes the tile background, chooses the canvas match, computes the canvas size
    // and scales the board for the screen (engine::Screen). Run once per start-up.
    void Init();
    // Width (0) or height (1) match: height when the screen is no taller than 1.35 : 1.
    void InitMatchWidthOrHeight();
    // scaleFactor and realSize from the screen size, as the canvas scaler computes them.
    void InitCanvasRealSize();
    // Switches the tile background; ignored for an id without a sprite in itemBgs.
    void SetBgSprite(int id);

    // The selected background, read from the store on first use.
    int BgId();
    // Stored only for ids 0..8.
    void set_BgId(int value);

  private:
    void PublishBackground();

    int _bgId = -1;
};

}  // namespace Number
