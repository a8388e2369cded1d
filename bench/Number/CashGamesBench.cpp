// The cash games' costs, headless at 1080 x 1920:
// - BM_ScratchMove/W/H: one drag step (20 px) over a scratch surface of W x H units with
//   the default brush: the mask update and the progress broadcast, not the drawing. The
//   cost follows the brush's area, so it stays the same whatever the surface's size.
// - BM_GamePanelAtRest and BM_ReelsSpinning: CPU per frame of the board standing still,
//   drawn, and of the same board under the lucky slots with all three reels spinning
//   (a reel that stops is spun again). Their ratio is the slots' share of a frame.
//   Argument 0: the renderer draws changed frames only (a board at rest draws nothing);
//   1: every frame is drawn in full, as --draw-every-frame does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderer.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Frameworks/UIFramework/UIFrameworkTemplates.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Game/BoardScene.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/TileBackgrounds.h"
#include "Number/Manager/GameDataManager.h"
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/ScratchCard/EraseProgress.h"
#include "RedPacketCumulative/ScratchCard/ScratchCard.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindowCtrl.h"
#include "RedPacketCumulative/Slots/ScrollToDraw.h"
#include "Support/BenchBoard.h"

namespace {

using namespace engine;
using namespace Number;

constexpr double kFrame = 1.0 / 60.0;

void BM_ScratchMove(benchmark::State& state) {
    Scene scene;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const float w = static_cast<float>(state.range(0)), h = static_cast<float>(state.range(1));
    GameObject* cover = GameObject::Create("Cover", canvas);
    cover->transform()->set_sizeDelta({w, h});
    cover->AddComponent<RedPacketCumulative::EraseProgress>();
    auto* card = cover->AddComponent<RedPacketCumulative::ScratchCard>();
    const auto corners = cover->transform()->GetWorldCorners();
    PointerEventData data;
    data.pointerId = 0;
    data.position = {corners[0].x + 1, corners[0].y + h / 2};
    card->OnPointerDown(data);
    float x = data.position.x, y = data.position.y, dx = 20;
    for (auto _ : state) {
        x += dx;
        if (x > corners[2].x || x < corners[0].x) {
            // Back and forth on fresh rows: the mask is covered again first, off the clock.
            state.PauseTiming();
            dx = -dx;
            x += 2 * dx;
            y = corners[0].y + std::fmod(y - corners[0].y + 97, h);
            card->ResetMask();
            data.position = {x, y};
            card->OnPointerDown(data);
            state.ResumeTiming();
        }
        data.position = {x, y};
        card->OnDrag(data);
    }
    state.counters["cells"] = card->mask().cellCount();
    GameObject::DestroyImmediate(canvas);
    scene.Clear();
}
BENCHMARK(BM_ScratchMove)
    ->Args({720, 720})
    ->Args({1080, 1920})
    ->Args({4096, 4096})
    ->Unit(benchmark::kMicrosecond);

// `slots`: the lucky slots open over the board, reels spinning all the time.
void RunFrames(benchmark::State& state, bool slots) {
    auto platform = bench::MakeBoardPlatform();
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "number-bench-cash-games";
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    Random::InitState(7);
    bench::SilenceBoardOutlets();
    Scene scene;
    GameLoop loop(scene);
    UIRenderer renderer(platform->renderer(), platform->text());
    if (state.range(0) == 1)
        renderer.mode = UIRenderer::Mode::EveryFrame;
    EventSystem events;
    loop.AddSystem(&events);
    loop.AddSystem(&renderer);
    BoardScene::RegisterAssets();
    frameworks::ui::UiFactory::RegisterSprites();
    frameworks::ui::WindowArt::RegisterSprites();
    kozu::uiframework::UIFrameworkTemplates::Register();
    RedPacketCumulative::LocalizationTemplates::Register();
    RedPacketCumulative::LuckySlotsWindow::Register();
    kozu::uiframework::ResourcesMgr::GetInstance()->SetLoadExtraPath("UI/");
    bench::BuildBenchBoard();
    std::vector<RedPacketCumulative::ScrollToDraw*> reels;
    if (slots) {
        auto window = kozu::uiframework::GameUIManager::GetInstance()
                          ->OpenUI<RedPacketCumulative::LuckySlotsWindow>();
        reels = window->ctrl->scrolls;
        // Keep them spinning: no hand-over.
        for (auto* reel : reels)
            reel->DrawFun(nullptr);
    }
    loop.Tick(kFrame);
    for (auto _ : state) {
        for (auto* reel : reels) {
            if (reel->isStopUpdatePos)
                reel->DrawFun(nullptr);
        }
        loop.Tick(kFrame);
    }
    state.counters["graphics"] = renderer.graphicsDrawnLastFrame();
    DOTween::Clear();
    scene.Clear();
    frameworks::HolderResets::RunAll();
    BoardOutlets::Reset();
    Resources::Reset();
    std::filesystem::remove_all(dir);
}

void BM_GamePanelAtRest(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_GamePanelAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ReelsSpinning(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_ReelsSpinning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
