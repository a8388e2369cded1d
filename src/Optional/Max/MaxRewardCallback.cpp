/*
 * Translates the SDK's rewarded-video events into busy state, tracking and calls on the adapter's
 * two listeners. Failures reach the listeners directly from the event, while shown, clicked,
 * dismissed and rewarded calls are queued with OnMainThread. Busy is cleared by a failed load, a
 * failed show, a dismissal or a reward, but not by a successful load.
 */
#include "Optional/Max/MaxRewardCallback.h"

#include "Engine/Core/Debug.h"
#include "Optional/Max/MaxAdAdapter.h"
#include "Optional/Max/MaxCallbackSupport.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

using engine::Debug;

MaxRewardCallback::MaxRewardCallback(MaxAdAdapter& adapter) : _adAdapter(adapter) {
    MaxAdEvents& events = MaxSdk::Instance().Rewarded;
    MaxAdAdapter* a = &_adAdapter;
    subscriptions_.push_back(
        events.OnAdLoadedEvent.Subscribe([](const std::string&, const MaxAdInfo&) {
            Debug::Log("MaxRewardCallback onRewardedVideoAdLoaded");
        }));
    // The load listener hears only of failures from here. Busy is cleared before the call, so a
    // listener that reacts by loading again finds the state free.
    subscriptions_.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [this, a](const std::string& unit, const MaxErrorInfo& error) {
            Debug::Log("MaxRewardCallback onRewardedVideoAdLoadFail " + CodeText(error));
            SetBusy(false);
            if (a->rewardLoadListener)
                a->rewardLoadListener->onError(unit, CodeText(error));
        }));
    subscriptions_.push_back(events.OnAdDisplayFailedEvent.Subscribe(
        [this, a](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
            Debug::Log("MaxRewardCallback onRewardedVideoAdPlayFail " + unit + " " +
                       CodeText(error));
            SetBusy(false);
            if (a->rewardShowListener)
                a->rewardShowListener->onError(unit, CodeText(error));
        }));
    subscriptions_.push_back(
        events.OnAdDisplayedEvent.Subscribe([a](const std::string& unit, const MaxAdInfo&) {
            Debug::Log("MaxRewardCallback OnRewardedAdDisplayedEvent");
            TrackWithPosition("Max_RewardedVideo_Show", a->lastRewardPosition);
            // The listener is looked up when the queued action runs, not when the event arrives,
            // so one that was replaced or cleared in between is respected. The unit is copied
            // because the event's reference may be gone by then.
            OnMainThread(a->Watch(), [a, unit] {
                if (a->rewardShowListener)
                    a->rewardShowListener->onAdShow(unit);
            });
        }));
    subscriptions_.push_back(
        events.OnAdClickedEvent.Subscribe([a](const std::string& unit, const MaxAdInfo&) {
            Debug::Log("MaxRewardCallback onRewardedVideoAdPlayClicked");
            TrackWithPosition("Max_RewardedVideo_Click", a->lastRewardPosition);
            OnMainThread(a->Watch(), [a, unit] {
                if (a->rewardShowListener)
                    a->rewardShowListener->onAdClicked(unit);
            });
        }));
    subscriptions_.push_back(
        events.OnAdHiddenEvent.Subscribe([this, a](const std::string& unit, const MaxAdInfo&) {
            Debug::Log("MaxRewardCallback OnRewardedAdDismissedEvent");
            TrackWithPosition("Max_RewardedVideo_ismiss", a->lastRewardPosition);
            // Busy is cleared inside the queued action, just before the listener hears of the
            // dismissal, so the two changes are seen together.
            OnMainThread(a->Watch(), [this, a, unit] {
                SetBusy(false);
                if (a->rewardShowListener)
                    a->rewardShowListener->onDissmiss(unit);
            });
        }));
    // isRewarded is set at once, ahead of the queued call, so it already holds when onClose runs.
    // onClose is tied to the reward and onDissmiss to the hiding: an ad skipped before its end
    // brings onDissmiss without onClose.
    subscriptions_.push_back(events.OnAdReceivedRewardEvent.Subscribe(
        [this, a](const std::string& unit, const MaxReward& reward, const MaxAdInfo&) {
            isRewarded = true;
            Debug::Log("MaxRewardCallback OnRewardedAdReceivedRewardEvent isReward:" +
                       reward.ToString());
            OnMainThread(a->Watch(), [this, a, unit] {
                SetBusy(false);
                if (a->rewardShowListener)
                    a->rewardShowListener->onClose(unit, std::nullopt);
            });
        }));
    // The info carries the revenue from the server's impression answer, not the figure that came
    // with the load.
    subscriptions_.push_back(
        events.OnAdRevenuePaidEvent.Subscribe([a](const std::string&, const MaxAdInfo& info) {
            a->Contribute(info, KozuGames::ad::AdType::REWARDED);
        }));
}

}  // namespace Optional::Max
