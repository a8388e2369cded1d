/*
 * Counts closed reward ads and uses the totals to decide when tracking starts and which events are
 * sent. Game configurations arrive through the hooks set in StartHook and are stored by SetUp.
 * CloseHandler then updates the totals, may start tracking, checks the registration event and runs
 * the configured rules. Totals, the registration time and the fired-rule flags live in PlayerPrefs
 * and so outlast a restart, while trackingIOIsInit marks a start within the current run.
 */
#include "Frameworks/KozuGames/ad/RewardAdCloseHandler.h"

#include <exception>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Config/TrackIoConfig.h"
#include "Frameworks/KozuGames/Utils/DateTime.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/ad/DelayToInvoke.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/eval/EvalUtils.h"
#include "Frameworks/KozuGames/event/KZEventBox.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::ad {

using engine::CSharpFormat;
using engine::Debug;
using engine::PlayerPrefs;

namespace {

// A default-built AppConfig stands in while none is available, so callers can use the reference
// without a null test.
const BuildTools::AppConfig& App() {
    static const BuildTools::AppConfig empty;
    const BuildTools::AppConfig* app = BuildTools::AppConfig::Instance();
    return app ? *app : empty;
}

int64_t NowSeconds() {
    return Utils::GameUtils::CurrentTimeMillis() / 1000;
}

// Seconds since the registration time (never negative: a clock set back counts as 0).
int64_t SecondsSinceRegistration() {
    const int64_t elapsed = NowSeconds() - RewardAdCloseHandler::RegisterTime();
    return elapsed < 0 ? 0 : elapsed;
}

bool HasAttributionKey(const BuildTools::AppConfig& app) {
    return !app.trackingIOKey.empty() || !app.tenjinApiKey.empty() || !app.huoshanKey.empty() ||
           !app.oceanId.empty() || !app.adjustKey.empty();
}

}  // namespace

// Hooks are set before the stored state is looked at. RestartManualInit resumes tracking that an
// earlier run had started, without waiting for a game configuration.
void RewardAdCloseHandler::StartHook() {
    Config::GameConfigHelper::SetonRemoteConfigLoadedEvent(
        {this, &RewardAdCloseHandler::RemoteInit});
    Config::GameConfigHelper::SetonConfigLoadedEvent({this, &RewardAdCloseHandler::Init});
    RestartManualInit();
    FirstTimeInit();
}

// Standard exceptions are logged here, so a faulty configuration does not throw back into the code
// that raised the event.
void RewardAdCloseHandler::Init(std::shared_ptr<Config::IGameConfig> config) {
    try {
        SetUp(std::move(config));
    } catch (const std::exception& e) {
        Debug::Log(std::string("RewardAdCloseHandler Init") + e.what());
    }
}

void RewardAdCloseHandler::RemoteInit(std::shared_ptr<Config::IGameConfig> config) {
    try {
        SetUp(std::move(config));
    } catch (const std::exception& e) {
        Debug::Log(std::string("RewardAdCloseHandler RemoteInit") + e.what());
    }
}

void RewardAdCloseHandler::SetUp(std::shared_ptr<Config::IGameConfig> config) {
    if (config && config->shouldOpenNativeTips())
        ShowTip("提示开启");
    FirstTimeInit();
    gameConfig = std::move(config);
    // The start check waits for the next frame and runs without ad data. The handler may be gone
    // by then, hence the watch and Instance tests before it is used.
    DelayToInvoke::Instance()->StartDelayToInvokeDoNextFrame([watch = Watch()] {
        if (watch.Alive() && Instance())
            Instance()->CheckManualStart(nullptr);
    });
}

std::shared_ptr<Config::IGameConfig> RewardAdCloseHandler::GameConfig() {
    if (!gameConfig)
        ShowTip("GameConfig Error Null");
    return gameConfig;
}

// Written once and then left alone: hours, minutes and the first-day window are measured from this
// time, so overwriting it would restart them.
void RewardAdCloseHandler::FirstTimeInit() {
    if (PlayerPrefs::HasKey(kTrackIOFirstTime))
        return;
    const int64_t now = NowSeconds();
    PlayerPrefs::SetInt(kTrackIOFirstTime, static_cast<int>(now));
    Debug::Log("添加注冊時間" + Utils::DateTime::FromUnixSecondsLocal(now).ToString());
}

int RewardAdCloseHandler::OpenRewardAdTimes() {
    return PlayerPrefs::GetInt(kOpenRewardAdTimes, 0);
}

float RewardAdCloseHandler::Contribution() {
    return PlayerPrefs::GetFloat(kContribution, 0.0f);
}

int RewardAdCloseHandler::AdConditionTimes() {
    return PlayerPrefs::GetInt(kAdConditionTimes, 0);
}

// Drawn once and stored, so a start expression that uses the seed sees the same value for this
// user in later runs.
float RewardAdCloseHandler::UserSeed() {
    if (!PlayerPrefs::HasKey(kUserSeed))
        PlayerPrefs::SetFloat(kUserSeed, engine::Random::value());
    return PlayerPrefs::GetFloat(kUserSeed, 0.0f);
}

int64_t RewardAdCloseHandler::RegisterTime() {
    // Without a stored time the answer is the current time, which makes the elapsed time come out
    // as 0.
    if (!PlayerPrefs::HasKey(kTrackIOFirstTime))
        return NowSeconds();
    // Stored as a whole number of seconds; an int holds it until 2038, as the store does.
    return static_cast<int64_t>(PlayerPrefs::GetInt(kTrackIOFirstTime, 0));
}

// The kind keeps the lists apart: rule 1 of "trackIo" ends in "trackIo1", while the early rules
// pass an empty kind and end in "1". Changing this format would make rules that have already fired
// count as new.
std::string RewardAdCloseHandler::RuleFlagKey(const std::string& kind, int number) {
    return std::string(kRuleFlagPrefix) + kind + std::to_string(number);
}

void RewardAdCloseHandler::ShowTip(const std::string& text) {
    Debug::Log(text);
    try {
        android::GamePlugin::ShowTips(text, 0, false);
    } catch (const std::exception& e) {
        Debug::LogError("ShowTips " + std::string(e.what()));
    }
}

void RewardAdCloseHandler::RestartManualInit() {
    if (App().trackingIOManualInit && PlayerPrefs::GetInt(kTrackIOInit, 0) == 1)
        ManualStart();
}

// Runs at most once per run. The member is set before anything else, so a nested call returns at
// once; the stored flag lets RestartManualInit repeat the start next time.
void RewardAdCloseHandler::ManualStart() {
    if (trackingIOIsInit)
        return;
    trackingIOIsInit = true;
    ShowTip("===TrackIOInit===");
    PlayerPrefs::SetInt(kTrackIOInit, 1);
    tracking::DataTrackingManager::Instance()->trackingIOManualInit();
}

void RewardAdCloseHandler::CheckManualStart(const AdInfo* adInfo) {
    if (trackingIOIsInit) {
        Debug::Log("===TrackIOInitEd===");
        return;
    }
    // ShouldStartManually dereferences gameConfig, so this null test has to come first.
    if (gameConfig && ShouldStartManually(adInfo))
        ManualStart();
}

bool RewardAdCloseHandler::ShouldStartManually(const AdInfo* adInfo) {
    if (!App().trackingIOManualInit || PlayerPrefs::GetInt(kTrackIOInit, 0) == 1)
        return false;
    const std::string& expression = gameConfig->getTrackIoConfig().trackIOInitEval;
    const int times = OpenRewardAdTimes();
    // Without an expression the plain count decides: with a limit of 3, the third counted ad
    // starts tracking, because CloseHandler raises the count before it checks.
    if (expression.empty())
        return times >= gameConfig->getTrackIOInit();
    const double ecpm = adInfo ? adInfo->ecpm : 0.0;
    // Whole hours, rounded down: 5399 seconds count as 1 hour.
    const int hour = static_cast<int>(SecondsSinceRegistration() / 3600);
    const double contribution = Contribution();
    const float seed = UserSeed();
    Debug::Log("ecpm=" + CSharpFormat::FormatDouble(ecpm) + ", hour=" + std::to_string(hour) +
               ", contribution=" + CSharpFormat::FormatDouble(contribution) +
               ", times=" + std::to_string(times) + ", seed=" + CSharpFormat::FormatFloat(seed));
    return eval::EvalUtils::EvalExpression2(expression, {{"ecpm", ecpm},
                                                         {"hour", hour},
                                                         {"contribution", contribution},
                                                         {"times", times},
                                                         {"seed", seed}});
}

std::string RewardAdCloseHandler::CountLine() {
    return "CheckReYunRewardTenTrack RewardShowCount" + std::to_string(OpenRewardAdTimes()) +
           "====Contribution====" + CSharpFormat::FormatFloat(Contribution()) +
           "========AdConditionTimes==========" + std::to_string(AdConditionTimes());
}

// The order matters: totals are raised first so that the start check and the rules include the ad
// just closed. Without a game configuration or an attribution key nothing is counted. Without ad
// data the totals stay put, but registration and rules are still checked.
void RewardAdCloseHandler::CloseHandler(const std::optional<AdInfo>& adInfo) {
    std::shared_ptr<Config::IGameConfig> config = GameConfig();
    if (!config)
        return;
    const BuildTools::AppConfig& app = App();
    if (!HasAttributionKey(app))
        return;
    if (adInfo) {
        PlayerPrefs::SetFloat(kContribution, static_cast<float>(Contribution() + adInfo->price));
        PlayerPrefs::SetInt(kOpenRewardAdTimes, OpenRewardAdTimes() + 1);
        if (adInfo->ecpm >= config->getTrackIoConfig().RV10Ecpm)
            PlayerPrefs::SetInt(kAdConditionTimes, AdConditionTimes() + 1);
        CheckManualStart(&*adInfo);
        // The stored flag is read after CheckManualStart, so the very ad that triggers the start
        // is broadcast too.
        if (app.trackingIOManualInit && PlayerPrefs::GetInt(kTrackIOInit, 0) == 1 &&
            !app.huoshanKey.empty()) {
            KZEventBox::HuoShanPurchaseEvent.BroadCastEvent(
                {{"monetization", std::string("csj")},
                 {"pid", adInfo->ad_source_id},
                 {"price", static_cast<float>(adInfo->price)}});
        }
        Debug::Log(CountLine());
    }
    CheckRegistration();
    // Registration above does not depend on tracking having started; the rules below do.
    if (PlayerPrefs::GetInt(kTrackIOInit, 0) != 1)
        return;
    try {
        RunCurrentRules();
        RunEarlyDaysRules();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("CheckReYunRewardTenTrack ") + e.what());
    }
}

// Relies on CloseHandler having found a gameConfig. With a threshold of 5 the event goes out at
// the fifth counted ad, and the stored flag is set before sending, so it is not repeated later.
void RewardAdCloseHandler::CheckRegistration() {
    if (OpenRewardAdTimes() < gameConfig->getOpenRedTimes() ||
        PlayerPrefs::GetInt(kTrackingRegister, 0) != 0) {
        return;
    }
    PlayerPrefs::SetInt(kTrackingRegister, 1);
    if (App().debug)
        ShowTip("===TrackingRegister====");
    tracking::DataTrackingManager::Instance()->trackingRegister();
}

void RewardAdCloseHandler::RunCurrentRules() {
    const double minutes = static_cast<double>(SecondsSinceRegistration()) / 60.0;
    Debug::Log(CountLine() + "====TotalMinutes===" + CSharpFormat::FormatDouble(minutes));
    const Config::TrackIoConfig& rules = gameConfig->getTrackIoConfig();
    RunRuleList(rules.TrackIOEval, rules.TrackIOEvents, "trackIo");
    RunRuleList(rules.ShuShuEval, rules.ShuShuEvents, "shushu");
}

// Condition i belongs to event i and to flag number i + 1. The values are gathered once before the
// loop, so the whole list is judged on the same totals; 90 seconds since registration give a
// timesLimit of 1.5.
void RewardAdCloseHandler::RunRuleList(const std::vector<std::string>& conditions,
                                       const std::vector<std::string>& events,
                                       const std::string& kind) {
    const eval::EvalValues values{
        {"times", OpenRewardAdTimes()},
        {"contribution", static_cast<double>(Contribution())},
        {"conditionTimes", AdConditionTimes()},
        {"timesLimit", static_cast<double>(SecondsSinceRegistration()) / 60.0}};
    for (size_t i = 0; i < conditions.size(); ++i) {
        // A blank condition is skipped but keeps its position, so the third condition still pairs
        // with the third event and flag 3.
        if (conditions[i].empty())
            continue;
        const std::string flag = RuleFlagKey(kind, static_cast<int>(i + 1));
        if (!eval::EvalUtils::EvalExpression2(conditions[i], values) ||
            PlayerPrefs::GetInt(flag, 0) == 1) {
            continue;
        }
        // The flag is stored before the event is sent, so a rule whose event throws is not tried
        // again.
        PlayerPrefs::SetInt(flag, 1);
        // Past the end of the events each later index is out of range as well, so the loop can
        // stop.
        if (i >= events.size()) {
            Debug::LogWarning("CheckReYunRewardTenTrack " + kind + " rule " +
                              std::to_string(i + 1) + " has no event name");
            return;
        }
        // Caught per event, so one failing event does not hold back the remaining rules.
        try {
            tracking::DataTrackingManager::Instance()->trackEvent(events[i]);
        } catch (const std::exception& e) {
            Debug::LogError("CheckReYunRewardTenTrack " + events[i] + ": " + e.what());
        }
    }
}

// The window is the first 24 hours after registration, not a calendar day: 86399 seconds divide to
// 0 days and the rules run, 86400 give 1 and they do not. A match here stores a flag and sends no
// event.
void RewardAdCloseHandler::RunEarlyDaysRules() {
    const int64_t days = SecondsSinceRegistration() / 86400;
    if (days >= 1) {
        Debug::Log("CheckReYunRewardTenTrack RegisterTime" + std::to_string(days));
        return;
    }
    const std::vector<std::string>& rules = gameConfig->getTrackIoConfig().RV10Eval;
    for (size_t i = 0; i < rules.size(); ++i) {
        eval::EvalValues values;
        // Position decides which total a rule can see: the first gets times, the second
        // contribution, the third conditionTimes. Rules after the third are evaluated without
        // values.
        if (i == 0)
            values = {{"times", OpenRewardAdTimes()}};
        else if (i == 1)
            values = {{"contribution", static_cast<double>(Contribution())}};
        else if (i == 2)
            values = {{"conditionTimes", AdConditionTimes()}};
        const std::string flag = RuleFlagKey("", static_cast<int>(i + 1));
        if (eval::EvalUtils::EvalExpression2(rules[i], values) && PlayerPrefs::GetInt(flag, 0) != 1)
            PlayerPrefs::SetInt(flag, 1);
    }
    Debug::Log(CountLine());
}

}  // namespace KozuGames::ad
