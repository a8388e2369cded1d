// The main thread's cost of a logged error with error reports on, against an endpoint
// that accepts connections and never answers (the worker is stuck, its queue full): what
// a storm of errors costs a frame. Beside it, an error the 0.1 s rule drops and one with
// reports switched off.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/NetWork/ErrorReport.h"
#include "Frameworks/KozuGames/NetWork/ReportWorker.h"

namespace {

using KozuGames::Net::ErrorReport;

int HangingPort() {
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 1024);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        return static_cast<int>(ntohs(address.sin_port));  // left open for the run
    }();
    return port;
}

double g_clock = 0;

void SetUp(bool reportsOn) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::RegisterText(BuildTools::AppConfig::kResource,
                                    R"({"errorReportServer": "${backend}"})");
    BuildTools::AppConfig::ResetInstance();
    KozuGames::Config::ConfigPlaceholders::Set("backend",
                                               "http://127.0.0.1:" + std::to_string(HangingPort()));
    BuildTools::AppConfig::Instance();
    engine::Debug::SetLogEnabled(true);
    auto config = std::make_shared<KozuGames::Config::DefaultGameConfig>();
    config->openErrorReport = reportsOn;
    KozuGames::Config::GameConfigHelper::SetGameConfig(config);
    ErrorReport::DoSomething();
    ErrorReport::SetClock([] { return g_clock; });
}

void TearDown(benchmark::State& state) {
    state.counters["dropped"] =
        static_cast<double>(KozuGames::Net::ReportWorker::Shared().dropped());
    ErrorReport::Reset();
    KozuGames::Config::GameConfigHelper::Reset();
}

const std::string kError =
    "NullReferenceException: Object reference not set to an instance of an object at "
    "Number.GameMainContent.Update ()";

void BM_LoggedErrorReported(benchmark::State& state) {
    SetUp(true);
    for (auto _ : state) {
        g_clock += 0.2;  // past the rate rule every time
        engine::Debug::LogError(kError);
    }
    TearDown(state);
}
BENCHMARK(BM_LoggedErrorReported);

void BM_LoggedErrorWithinTheTenth(benchmark::State& state) {
    SetUp(true);
    for (auto _ : state) {
        g_clock += 0.001;
        engine::Debug::LogError(kError);
    }
    TearDown(state);
}
BENCHMARK(BM_LoggedErrorWithinTheTenth);

void BM_LoggedErrorReportsOff(benchmark::State& state) {
    SetUp(false);
    for (auto _ : state) {
        g_clock += 0.2;
        engine::Debug::LogError(kError);
    }
    TearDown(state);
}
BENCHMARK(BM_LoggedErrorReportsOff);

void BM_ShutdownWithAPostHanging(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SetUp(true);
        g_clock += 0.2;
        engine::Debug::LogError(kError);
        state.ResumeTiming();
        ErrorReport::Shutdown();
    }
    TearDown(state);
}
BENCHMARK(BM_ShutdownWithAPostHanging)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
