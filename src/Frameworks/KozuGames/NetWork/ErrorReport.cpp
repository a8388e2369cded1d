#include "Frameworks/KozuGames/NetWork/ErrorReport.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <optional>

#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/NetWork/HttpReport.h"
#include "Frameworks/KozuGames/NetWork/ReportWorker.h"
#include "Frameworks/KozuGames/Utils/DateTime.h"
#include "Frameworks/KozuGames/Utils/DeviceUtils.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"

namespace KozuGames::Net {

bool ErrorReport::isSelfError = false;
std::map<std::string, std::string> ErrorReport::errDic;
std::string ErrorReport::userInfo;

namespace {

struct State {
    ErrorReport::Clock clock;
    std::optional<double> lastPostTime;
    std::optional<size_t> listener;
};

State& Shared() {
    static State state;
    return state;
}

double Now() {
    if (Shared().clock)
        return Shared().clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void ErrorReport::SetClock(Clock clock) {
    Shared().clock = std::move(clock);
}

void ErrorReport::DoSomething() {
    Init();
    State& state = Shared();
    if (!state.listener) {
        state.listener = engine::Debug::AddMainThreadListener([](const engine::LogLine& line) {
            // The log carries no stack traces.
            CSLogErrorHandler(line.text, "", line.level);
        });
    }
    ReportWorker::Shared().Start();
    engine::Debug::Log("错误日志汇报系统初始化");
}

void ErrorReport::Init() {
    userInfo = "APPIdentifier:" + android::SystemInfo::applicationIdentifier() +
               "\nAppVersion:" + android::SystemInfo::applicationVersion() +
               "\nUDID:" + Utils::DeviceUtils::getDeviceUDID() +
               "\nIDFA:" + Utils::DeviceUtils::getDeviceIdfa() +
               "\nIMEI:" + android::GamePlugin::GetIMEI();
}

void ErrorReport::CSLogErrorHandler(const std::string& condition, const std::string& stackTrace,
                                    engine::LogLevel logType) {
    if (logType != engine::LogLevel::Error)
        return;
    if (!Config::GameConfigHelper::IsRemoteConfigLoaded())
        return;
    auto config = Config::GameConfigHelper::GetRemoteConfig<Config::IGameConfig>();
    if (!config || !config->shouldOpenErrorReport())
        return;
    AddError(condition, stackTrace);
}

void ErrorReport::AddError(const std::string& condition, const std::string& stackTrace) {
    if (isSelfError)
        return;
    State& state = Shared();
    const double now = Now();
    bool known = errDic.count(condition) > 0;
    for (const auto& [key, trace] : errDic)
        known = known || trace == stackTrace;
    const bool tooSoon =
        state.lastPostTime && now - *state.lastPostTime < messageUpdateSendInterval;
    state.lastPostTime = now;
    if (tooSoon || known)
        return;
    const std::string url = ReportUrl();
    if (url.empty())
        return;
    const std::string text = ReportText(condition, stackTrace);
    engine::Debug::Log("错误日志汇报:" + text);
    HttpPost(url, std::vector<uint8_t>(text.begin(), text.end()), timeOut);
}

void ErrorReport::HttpPost(const std::string& url, const std::vector<uint8_t>& payload,
                           int timeOut_) {
    HttpReport::PostFramed(url, payload, timeOut_);
}

std::string ErrorReport::ReportUrl() {
    const BuildTools::AppConfig* settings = BuildTools::AppConfig::Instance();
    if (!settings)
        return {};
    const std::string base = Config::ConfigPlaceholders::Apply(settings->errorReportServer);
    // An unset placeholder (no backend this run) or an empty setting: nowhere to post.
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0)
        return {};
    if (!base.empty() && base.back() == '/')
        return base.substr(0, base.size() - 1) + kPath;
    return base + kPath;
}

std::string ErrorReport::ReportText(const std::string& condition, const std::string& stackTrace) {
    const auto seconds = static_cast<int64_t>(std::time(nullptr));
    return userInfo + "\nTime:" + Utils::DateTime::FromUnixSecondsLocal(seconds).ToString() +
           "\nErrorCondition:" + condition + "\nErrorStackTrace" + stackTrace + "\n";
}

void ErrorReport::Shutdown() {
    State& state = Shared();
    if (state.listener) {
        engine::Debug::RemoveMainThreadListener(*state.listener);
        state.listener.reset();
    }
    ReportWorker& worker = ReportWorker::Shared();
    const size_t droppedBefore = worker.dropped();
    worker.Stop(kShutdownGraceSeconds);
    if (worker.dropped() != droppedBefore)
        engine::Debug::Log("ErrorReport: " + std::to_string(worker.dropped() - droppedBefore) +
                           " reports not sent at the stop");
}

void ErrorReport::Reset() {
    Shutdown();
    State& state = Shared();
    state.clock = nullptr;
    state.lastPostTime.reset();
    isSelfError = false;
    errDic.clear();
    userInfo.clear();
}

}  // namespace KozuGames::Net
