// CPU per frame of the game panel, headless at 1080 x 1920 with every frame drawn: the
// whole puzzle scene with the cash layer live (every pane shown, a burst of 30 reward
// pictures started every 1.5 s, so about 30 are in the air) against the same scene with
// the layer off (panes hidden, nothing flying). The ratio of the two is what the cash
// layer's screen adds to a frame.
//
//   bench_cash_panes_frame                          the two benchmarks
//   bench_cash_panes_frame --screenshots DIR        PNGs of both, in English and Arabic
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/NullAudioDevice.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderer.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Other/GameScene.h"
#include "Number/Red/GameConfig.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Other/RedPacketRedMoveManager.h"
#include "RedPacketCumulative/Panes/MoneyPane.h"
#include "Support/GamePanelScene.h"

namespace {

using namespace engine;
using RedPacketCumulative::RedEnvelopeManager;

constexpr int kBurstPictures = 30;
constexpr int kFramesBetweenBursts = 90;  // 1.5 s: each burst's flight time

// The puzzle scene with the game panel on screen, and the cash layer's screen pieces.
class PanelScene : public bench::GamePanelScene {
  public:
    explicit PanelScene(const std::string& language)
        : GamePanelScene(language, 1080, 1920, "number-bench-cash-panes"),
          arabic_(language.starts_with("ar")) {}

    // The reward ledger live as after a login reply: balances, a country, a slot table.
    void GoLive() {
        RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
        KozuGames::Config::RedPacketConfig config;
        config.isOpenRedEnvelope = true;
        ledger->config = std::make_shared<KozuGames::Config::RedPacketConfig>(config);
        ledger->InitTransport("http://127.0.0.1:9");  // nothing answers: one tip, then quiet
        ledger->countryPage = {{0, "US", "$", 0}, {1, "SA", "SAR ", 10}};
        ledger->slotPage.assign(3, {});
        for (auto& step : ledger->slotPage)
            step.condition = 10;
        RedEnvelopeManager::SetMaxMergeCount(10);
        RedPacketCumulative::GCLogin reply;
        reply.id = 7;
        reply.currentMoney = 12.5f;
        reply.currentMoneyStr = "12.50";
        reply.currentGold = 30;
        reply.curThirdCoins = 800;
        reply.slotConditionProgress = 7;
        reply.language = arabic_ ? 1 : 0;  // the country the server places the player in
        ledger->LoginHandle(reply);
        Frames(150);  // the failed template request's tip has come and gone
    }
    void Burst() {
        auto* flies = RedPacketCumulative::RedPacketRedMoveManager::Instance();
        flies->Move<RedPacketCumulative::MoneyPane>(Vector3{540, 700, 0},
                                                    Resources::LoadSprite("Sprite/MoveMoney"),
                                                    nullptr, kBurstPictures);
    }

  private:
    bool arabic_;
};

void RunPanelFrames(benchmark::State& state, bool cashLayer, bool bursts = true) {
    PanelScene panel("en_US");
    if (!panel.ok()) {
        state.SkipWithError("no headless platform");
        return;
    }
    if (cashLayer)
        panel.GoLive();
    long frame = 0;
    for (auto _ : state) {
        if (cashLayer && bursts && frame % kFramesBetweenBursts == 0)
            panel.Burst();
        panel.Tick();
        ++frame;
    }
}

void BM_GamePanelCashLayerLiveFrame(benchmark::State& state) {
    RunPanelFrames(state, true);
}
BENCHMARK(BM_GamePanelCashLayerLiveFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The panes live, nothing flying: what the panes alone add.
void BM_GamePanelCashLayerLiveNoBurstFrame(benchmark::State& state) {
    RunPanelFrames(state, true, false);
}
BENCHMARK(BM_GamePanelCashLayerLiveNoBurstFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_GamePanelCashLayerOffFrame(benchmark::State& state) {
    RunPanelFrames(state, false);
}
BENCHMARK(BM_GamePanelCashLayerOffFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

int Screenshots(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const char* language : {"en_US", "ar_SA"}) {
        PanelScene panel(language);
        if (!panel.ok())
            return 1;
        panel.GoLive();
        const std::string suffix = std::string("_") + language + ".png";
        if (!panel.Save(dir + "/cash_panes" + suffix))
            return 1;
        panel.Burst();
        panel.Frames(60);  // 1 s in: ten pictures on their way
        if (!panel.Save(dir + "/cash_fly" + suffix))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0)
        return Screenshots(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
