// The cost of laying out the game panel's labels for one frame: every label of the panel
// (its font, size and box as the panel builds them) changed at once, so each one is laid
// out, rasterised and uploaded again, through the UIRenderer at 1080 x 1920 on the
// headless platform. The text renderer keeps no finished blocks between frames, so every
// frame pays the whole layout (and best fit its search); fonts stay open, as they do in
// the game. The boxes are the panel's, button labels inside their padding.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/FontCatalog.h"
#include "Engine/Render/SdlTextRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"

namespace {

using namespace engine;

struct Label {
    const char* name;
    int fontSize;
    Vector2 box;
    const char* text[3];  // en_US, th_TH, pt_BR
};

// The top bar, score cards, next goal, level badges, props and the hint box.
const Label kLabels[] = {
    {"Setting", 34, {184, 96}, {"Settings", "การตั้งค่า", "Configurações"}},
    {"Award", 34, {184, 96}, {"Theme", "ธีม", "Tema"}},
    {"Gold", 56, {280, 100}, {"125000", "125000", "125000"}},
    {"ScoreTitle", 36, {320, 50}, {"Score", "คะแนน", "Pontos"}},
    {"Score", 60, {320, 80}, {"1048576", "1048576", "1048576"}},
    {"BestTitle", 36, {320, 50}, {"Best", "สูงสุด", "Recorde"}},
    {"Best", 60, {320, 80}, {"2097152", "2097152", "2097152"}},
    {"NextGoal", 54, {160, 160}, {"131072", "131072", "131072"}},
    {"NextTitle", 32, {320, 44}, {"Next goal", "เป้าหมายถัดไป", "Próxima meta"}},
    {"Left", 44, {90, 90}, {"12", "12", "12"}},
    {"Right", 44, {90, 90}, {"13", "13", "13"}},
    {"HammerName", 44, {200, 80}, {"Hammer", "ค้อน", "Martelo"}},
    {"HammerPrice", 40, {130, 60}, {"500", "500", "500"}},
    {"HammerFree", 34, {170, 56}, {"Free", "ฟรี", "Grátis"}},
    {"ReplaceName", 44, {200, 80}, {"Replace", "เปลี่ยน", "Trocar"}},
    {"ReplacePrice", 40, {130, 60}, {"800", "800", "800"}},
    {"ReplaceFree", 34, {170, 56}, {"Free", "ฟรี", "Grátis"}},
    {"PropHint",
     44,
     {780, 180},
     {"Tap a tile, then pick the number to change it to", "แตะช่องตัวเลข แล้วเลือกตัวเลขที่ต้องการเปลี่ยน",
      "Toque em um bloco e escolha o número para trocar"}},
};

void BM_GamePanelLabelsFrame(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const bool bestFit = state.range(1) != 0;
    PlatformOptions options;
    options.width = 1080;
    options.height = 1920;
    options.headless = true;
    options.audio = false;
    auto platform = CreatePlatform(options);
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    Screen::SetSize(1080, 1920);
    TextCacheLimits limits;
    limits.maxBlocks = 1;
    SdlTextRenderer text(platform->renderer(), FontCatalog::Load(FontCatalog::DefaultPath()),
                         limits);
    Scene scene;
    scene.MakeActive();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    std::vector<std::pair<Text*, std::string>> labels;
    float y = 900;
    for (const Label& label : kLabels) {
        GameObject* object = GameObject::Create(label.name, root);
        object->transform()->set_anchoredPosition({0, y});
        object->transform()->set_sizeDelta(label.box);
        y -= label.box.y;
        auto* t = object->AddComponent<Text>();
        t->set_font("title");
        t->set_fontSize(label.fontSize);
        t->set_alignment(TextAnchor::MiddleCenter);
        t->set_resizeTextForBestFit(bestFit);  // on: as the panel's labels are built
        t->set_text(label.text[language]);
        labels.emplace_back(t, label.text[language]);
    }
    UIRenderer renderer(platform->renderer(), text);
    renderer.mode = UIRenderer::Mode::EveryFrame;
    renderer.OnRender();  // fonts opened
    for (auto _ : state) {
        for (auto& [label, content] : labels) {
            label->set_text("");
            label->set_text(content);
        }
        renderer.OnRender();
    }
    scene.Clear();
}
// Second argument: best fit off (the labels as they were) or on; the goal is on / off <= 1.2.
BENCHMARK(BM_GamePanelLabelsFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"en_th_pt", "bestfit"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
