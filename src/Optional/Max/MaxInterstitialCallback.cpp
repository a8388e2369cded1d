/*
 * Subscribes to the SDK's interstitial events and passes them to the listeners stored on the
 * adapter. Load failures go to the load listener; display, display failure and dismissal go to the
 * show listener. Listeners and the last position are read from the adapter when an event arrives,
 * so the ones set most recently are used, and an empty listener is skipped.
 */
#include "Optional/Max/MaxInterstitialCallback.h"

#include "Engine/Core/Debug.h"
#include "Optional/Max/MaxAdAdapter.h"
#include "Optional/Max/MaxCallbackSupport.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

using engine::Debug;

MaxInterstitialCallback::MaxInterstitialCallback(MaxAdAdapter& adapter) : _adAdapter(adapter) {
    MaxAdEvents& events = MaxSdk::Instance().Interstitial;
    MaxAdAdapter* a = &_adAdapter;
    subscriptions_.push_back(
        events.OnAdLoadedEvent.Subscribe([](const std::string& unit, const MaxAdInfo&) {
            Debug::Log("MaxInterstitialCallback OnInterstitialLoadedEvent unitID:" + unit);
        }));
    subscriptions_.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [this, a](const std::string& unit, const MaxErrorInfo& error) {
            Debug::Log("MaxInterstitialCallback OnInterstitialFailedEvent " + unit + " " +
                       CodeText(error));
            // Busy is cleared before the listener is told, so a listener that asks for a new load
            // at once does not meet the old busy state.
            SetBusy(false);
            if (a->interstitialLoadListener)
                a->interstitialLoadListener->onError(unit, CodeText(error));
        }));
    // An ad that could not be displayed ends the show as well: the show listener gets onError with
    // the unit and the code as text, such as "204".
    subscriptions_.push_back(events.OnAdDisplayFailedEvent.Subscribe(
        [this, a](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
            Debug::Log("MaxInterstitialCallback InterstitialFailedToDisplayEvent " + unit + " " +
                       CodeText(error));
            SetBusy(false);
            if (a->interstitialShowListener)
                a->interstitialShowListener->onError(unit, CodeText(error));
        }));
    // Dismissal is the normal end of a show, and busy is again cleared ahead of the listener.
    subscriptions_.push_back(
        events.OnAdHiddenEvent.Subscribe([this, a](const std::string& unit, const MaxAdInfo&) {
            Debug::Log("MaxInterstitialCallback OnInterstitialDismissedEvent " + unit);
            SetBusy(false);
            if (a->interstitialShowListener)
                a->interstitialShowListener->onDissmiss(unit);
        }));
    subscriptions_.push_back(
        events.OnAdDisplayedEvent.Subscribe([a](const std::string&, const MaxAdInfo&) {
            Debug::Log("MaxInterstitialCallback OnInterstitialDisplayedEvent");
            // The event carries no position, so the one stored on the adapter is tracked.
            TrackWithPosition("Max_Interstitial_Show", a->lastInterstitialPosition);
            // The listener receives the configured interstitial id here, while the error and
            // dismissal calls pass the unit from the event.
            if (a->interstitialShowListener)
                a->interstitialShowListener->onAdShow(a->config().interstitialID);
        }));
    subscriptions_.push_back(
        events.OnAdClickedEvent.Subscribe([a](const std::string&, const MaxAdInfo&) {
            Debug::Log("MaxInterstitialCallback onInterstitialAdClick");
            TrackWithPosition("Max_Interstitial_Click", a->lastInterstitialPosition);
        }));
    subscriptions_.push_back(
        events.OnAdRevenuePaidEvent.Subscribe([a](const std::string&, const MaxAdInfo& info) {
            a->Contribute(info, KozuGames::ad::AdType::INTERSTITIAL);
        }));
}

}  // namespace Optional::Max
