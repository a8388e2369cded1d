// The first frame of bench_bare_first_frame drawn through our headless platform: what the
// platform layer adds to start-up.
#include "Engine/Platform/Platform.h"

// Colour, texts, font sizes and positions must stay equal to those of the bare SDL program, or the
// difference between the two no longer measures the platform layer.
int main() {
    engine::PlatformOptions options;
    options.headless = true;
    auto platform = engine::CreatePlatform(options);
    if (!platform)
        return 1;
    auto& renderer = platform->renderer();
    renderer.Clear(engine::Color::FromRgba8(30, 30, 60));
    // Renders one label and draws it at its natural size, 40 pixels from the left. A label without
    // a texture is skipped and the program still returns 0.
    auto draw = [&](const char* text, const char* family, int sizePx, float y) {
        engine::TextBlock block;
        block.runs = {{text, engine::Color::white()}};
        block.font = family;
        block.fontSize = sizePx;
        auto texture = platform->text().Render(block);
        if (!texture)
            return;
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        renderer.DrawTexture(*texture, {0, 0, w, h}, {40, y, w, h}, engine::Color::white());
    };
    draw("Number", "title", 96, 200);
    draw("Tap to merge", "body", 40, 400);
    renderer.Present();
    return 0;
}
