// One 1080x1920 frame of 60 sprites (200x200) and 40 cached text labels, drawn in software
// through our RenderDevice/TextRenderer and, for comparison, with bare SDL_RenderCopy calls
// on the same kind of renderer with the same pixels. Prints the ratio of the two.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Engine/Platform/HeadlessPlatform.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 60;
// Sixty sprites share twelve images, so each image is drawn five times per frame.
constexpr int kSpriteImages = 12;
constexpr int kSpriteSize = 200;
constexpr int kLabels = 40;

// A soft-edged rounded tile, like the game's number tiles.
Image SpriteImage(int seed) {
    Image image(kSpriteSize, kSpriteSize);
    // For seeds 0 to 11 every channel stays between 0 and 1: at 11 the colour is about 0.85, 0.24,
    // 0.83.
    Color color(0.3f + 0.05f * seed, 0.9f - 0.06f * seed, 0.5f + 0.03f * seed);
    const float half = kSpriteSize / 2.0f, radius = 30;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Distance of the pixel centre beyond the inner square where the corner arcs have
            // their centres, 70 pixels from the middle; zero inside it. Column 0 gives 29.5.
            float dx = std::max(std::fabs(x + 0.5f - half) - (half - radius), 0.0f);
            float dy = std::max(std::fabs(y + 0.5f - half) - (half - radius), 0.0f);
            // Alpha falls from 1 to 0 over one pixel at the rim: the middle of the left edge gets
            // 30 - 29.5 = 0.5, while the corner pixel, about 41.7 away, gets 0.
            float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.SetPixel(x, y, Color(color.r, color.g, color.b, coverage));
        }
    }
    return image;
}

// The number makes each label's text unique, so forty separate textures are drawn. Label 5 reads
// its text at index 5 followed by 1185, in the body font at size 36. The words cover several
// scripts, not just plain Latin.
TextBlock Label(int i) {
    static const char* kTexts[] = {"Score",      "Level",    "Best",    "Coins",
                                   "Tiếng Việt", "你好世界", "ภาษาไทย", "ﻣﺮﺣﺒﺎ"};
    TextBlock block;
    block.runs = {
        {std::string(kTexts[i % 8]) + " " + std::to_string(1000 + i * 37), Color::white()}};
    block.font = i % 3 == 0 ? "title" : "body";
    block.fontSize = 28 + (i % 4) * 8;
    return block;
}

// Scatters sprites in a fixed pattern, the same for both benchmarks. The remainders, below 880 and
// 1720, keep each sprite fully on screen: sprite 6 lands at 158, 146.
RectF SpriteRect(int i) {
    return {static_cast<float>((i * 173) % (kWidth - kSpriteSize)),
            static_cast<float>((i * 311) % (kHeight - kSpriteSize)), kSpriteSize, kSpriteSize};
}

// Four columns and ten rows; the last label, 39, starts at 800, 1705.
Vector2 LabelPosition(int i) {
    return {static_cast<float>(20 + (i % 4) * 260), static_cast<float>(40 + (i / 4) * 185)};
}

// Shared by both benchmarks so that they draw the same label pixels. labels and labelImages are
// filled together and must keep matching indices.
struct Scene {
    std::unique_ptr<HeadlessPlatform> platform;
    std::vector<std::shared_ptr<Texture>> sprites;
    std::vector<TextBlock> labels;
    std::vector<Image> labelImages;  // the labels' pixels, for the bare loop

    // Built on the first call and kept until the program ends. The library may call a benchmark
    // function several times to settle its iteration count, and this avoids repeating the set-up.
    static Scene& Get() {
        static Scene scene = [] {
            Scene s;
            PlatformOptions options;
            options.headless = true;
            options.width = kWidth;
            options.height = kHeight;
            options.audio = false;
            s.platform = HeadlessPlatform::Create(options);
            for (int i = 0; i < kSpriteImages; ++i) {
                s.sprites.push_back(s.platform->renderer().CreateTexture(SpriteImage(i)));
            }
            for (int i = 0; i < kLabels; ++i) {
                s.labels.push_back(Label(i));
                s.labelImages.push_back(s.platform->sdlText().RenderImage(s.labels.back()));
            }
            return s;
        }();
        return scene;
    }
};

// Sprites come first and labels on top, in the same order as the bare loop. Looking up each cached
// label is timed on purpose here, as it is part of drawing text through the engine; the bare loop
// has no such step.
void BM_EngineFrame(benchmark::State& state) {
    Scene& scene = Scene::Get();
    RenderDevice& device = scene.platform->renderer();
    TextRenderer& text = scene.platform->text();
    const Color background = Color::FromRgba8(30, 30, 60);
    for (auto _ : state) {
        device.Clear(background);
        for (int i = 0; i < kSprites; ++i) {
            const Texture& sprite = *scene.sprites[i % kSpriteImages];
            device.DrawTexture(sprite, {0, 0, kSpriteSize, kSpriteSize}, SpriteRect(i),
                               Color::white());
        }
        for (int i = 0; i < kLabels; ++i) {
            auto label = text.Render(scene.labels[i]);  // cached after the first frame
            float w = static_cast<float>(label->width()), h = static_cast<float>(label->height());
            Vector2 at = LabelPosition(i);
            device.DrawTexture(*label, {0, 0, w, h}, {at.x, at.y, w, h}, Color::white());
        }
        device.Present();
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// Converts the pixels once to the format of the target surface, so the timed copies need no format
// conversion. Both formats take four bytes per pixel, which is why the buffer has the same size as
// the source. The texture belongs to the given renderer.
SDL_Texture* UploadBare(SDL_Renderer* renderer, const Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    std::vector<uint8_t> argb(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
    // Without blending, the transparent corners and text surroundings would overwrite what lies
    // beneath, and the copies would do less work than the engine's.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void BM_BareSdlFrame(benchmark::State& state) {
    Scene& scene = Scene::Get();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL textures are tied to the renderer that made them, so the images are uploaded again for
    // this one instead of reusing the scene's textures.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> sprites, labels;
    std::vector<SDL_Rect> labelRects;
    for (int i = 0; i < kSpriteImages; ++i)
        sprites.push_back(UploadBare(renderer, SpriteImage(i)));
    for (int i = 0; i < kLabels; ++i) {
        const Image& image = scene.labelImages[i];
        labels.push_back(UploadBare(renderer, image));
        Vector2 at = LabelPosition(i);
        // Label rectangles are worked out before the loop, leaving only SDL calls for labels in
        // the timed part.
        labelRects.push_back(
            {static_cast<int>(at.x), static_cast<int>(at.y), image.width, image.height});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            RectF r = SpriteRect(i);
            SDL_Rect dst{static_cast<int>(r.x), static_cast<int>(r.y), kSpriteSize, kSpriteSize};
            SDL_RenderCopy(renderer, sprites[i % kSpriteImages], nullptr, &dst);
        }
        for (int i = 0; i < kLabels; ++i)
            SDL_RenderCopy(renderer, labels[i], nullptr, &labelRects[i]);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);  // frees the textures too
    // Freed after the renderer, which draws into this surface.
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// Console output plus the engine/bare ratio of per-frame real time.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Calls the base class first so the usual console table still appears, then remembers one time
    // per benchmark function.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // With repetitions, single runs arrive before their aggregates, so the median
            // overwrites them; mean and deviation are skipped. Without repetitions the single run
            // stands.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            // function_name leaves out suffixes such as the minimum time, so PrintRatio can look
            // it up by the plain name. The value is time per iteration in the benchmark's own
            // unit, so both must stay registered in milliseconds.
            milliseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    void PrintRatio() const {
        auto engine = milliseconds_.find("BM_EngineFrame");
        auto bare = milliseconds_.find("BM_BareSdlFrame");
        // A filter on the command line can leave out either benchmark, and then there is no ratio
        // to print.
        if (engine == milliseconds_.end() || bare == milliseconds_.end())
            return;
        std::printf("\nper frame: engine %.3f ms, bare SDL %.3f ms, ratio %.3f (goal <= 1.3)\n",
                    engine->second, bare->second, engine->second / bare->second);
    }

  private:
    std::map<std::string, double> milliseconds_;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the reporter can be passed in and asked for the
// ratio once all benchmarks have run. Missing the goal does not change the exit status.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
