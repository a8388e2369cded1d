// Reading a large configuration document (about 200 KB: many configurations, each with
// several ad networks) into the records, as the loader does at start-up and on every
// remote download; and the JSON tree alone, to show what the record reading adds.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Json/Json.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Number/Red/GameConfig.h"

namespace {

using Loader = KozuGames::Config::ConfigManager<Number::GameConfig>;

constexpr size_t kTargetBytes = 200 * 1024;

// Configurations with every field written out (as a server that dumps its records would)
// and four ad networks each, until the document reaches the target size.
std::string MakeDocument() {
    KozuGames::Config::GameConfigGroup<Number::GameConfig> group;
    while (true) {
        Number::GameConfig config;
        const int index = static_cast<int>(group.configs.size());
        config.userLabel = "User" + std::to_string(index);
        config.labelRatio = 1;
        config.atadInfoParameters = {"adsource_id", "network_firm_id", "ecpm_level"};
        config.trackIoConfig.TrackIOEval = {"times >= 5", "times >= 20", "ecpm >= 80"};
        config.trackIoConfig.TrackIOEvents = {"RV_5", "RV_20", "ECPM_80"};
        config.redPacketConfig.isOpenRedEnvelope = true;
        config.redPacketConfig.redPacketServerUrl = {"${backend}", "${backend}/mirror"};
        for (int ad = 0; ad < 4; ++ad) {
            KozuGames::Config::AdConfig network;
            network.adID = ad == 0 ? "max" : "debug";
            network.appKey = "sim-sdk-key-" + std::to_string(index * 10 + ad);
            network.rewardID = "sim-rv-" + std::to_string(index) + "-1,sim-rv-2";
            network.interstitialID = "sim-int-" + std::to_string(index);
            network.enableReward = network.enableInterstitial = true;
            network.percentWeight = ad + 1;
            config.adConfigs.push_back(network);
        }
        group.configs.push_back(config);
        std::string text = engine::Json::ToJson(group);
        if (text.size() >= kTargetBytes)
            return text;
    }
}

const std::string& Document() {
    static const std::string document = [] {
        KozuGames::Config::ConfigPlaceholders::Set("backend", "http://127.0.0.1:40123");
        return MakeDocument();
    }();
    return document;
}

void BM_ParseConfigDocumentIntoRecords(benchmark::State& state) {
    const std::string& text = Document();
    size_t configs = 0;
    for (auto _ : state) {
        auto group = Loader::ParseDocument(text);
        configs = group ? group->configs.size() : 0;
        benchmark::DoNotOptimize(group);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["configs"] = static_cast<double>(configs);
    state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseConfigDocumentIntoRecords)->Unit(benchmark::kMillisecond);

void BM_ParseConfigDocumentTreeOnly(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        auto tree = engine::Json::Parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseConfigDocumentTreeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
