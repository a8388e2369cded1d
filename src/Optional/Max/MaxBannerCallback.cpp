/*
 * Subscribes to the SDK's banner events and turns them into log lines, tracked events and revenue
 * records. The failure handler also schedules a delayed retry through the shared scene object, and
 * that retry asks the adapter again before it shows anything. The subscriptions are held as
 * members next to the handlers' captured pointers.
 */
#include "Optional/Max/MaxBannerCallback.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Optional/Max/MaxAdAdapter.h"
#include "Optional/Max/MaxBannerCallbackObj.h"
#include "Optional/Max/MaxCallbackSupport.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

using engine::Debug;

namespace {

// Without a tracking manager the event is dropped.
void Track(const char* eventName) {
    if (auto* hub = KozuGames::tracking::DataTrackingManager::Instance())
        hub->trackEvent(eventName);
}

}  // namespace

MaxBannerCallback::MaxBannerCallback(MaxAdAdapter& adapter, int timeout)
    : loadTimeout(timeout), _adAdapter(adapter) {
    // Makes the host object up front; the result is not needed here.
    MaxBannerCallbackObj::Instance();
    MaxAdEvents& events = MaxSdk::Instance().Banner;
    MaxAdAdapter* a = &_adAdapter;
    subscriptions_.push_back(
        events.OnAdLoadedEvent.Subscribe([](const std::string&, const MaxAdInfo&) {
            Debug::Log("MaxBannerCallback OnBannerAdLoadedEvent");
            Track("Max_Banner_Show");
        }));
    subscriptions_.push_back(
        events.OnAdClickedEvent.Subscribe([](const std::string&, const MaxAdInfo&) {
            Debug::Log("MaxBannerCallback OnBannerAdClickedEvent");
            Track("Max_Banner_Click");
        }));
    subscriptions_.push_back(
        events.OnAdExpandedEvent.Subscribe([](const std::string&, const MaxAdInfo&) {
            Debug::Log("MaxBannerCallback OnBannerAdExpandedEvent");
        }));
    subscriptions_.push_back(
        events.OnAdCollapsedEvent.Subscribe([](const std::string&, const MaxAdInfo&) {
            Debug::Log("MaxBannerCallback OnBannerAdCollapsedEvent");
        }));
    subscriptions_.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [this, a](const std::string&, const MaxErrorInfo& error) {
            Debug::Log("MaxBannerCallback OnBannerAdLoadFailedEvent " + CodeText(error));
            MaxBannerCallbackObj* host = MaxBannerCallbackObj::Instance();
            if (!host)
                return;
            // The delayed action can run after the adapter has gone, so it carries a life watch
            // and does not capture this.
            engine::LifeWatch adapter = a->Watch();
            host->RunDelayed(
                [adapter, a] {
                    // Alive must be tested first, since the second test already uses the adapter
                    // pointer. The wish for a banner is read when the delay ends, so a banner
                    // hidden in the meantime is not brought back.
                    if (adapter.Alive() && a->WantsBannerShown())
                        MaxSdk::Instance().ShowBanner(a->config().bannerID);
                },
                static_cast<float>(loadTimeout));
        }));
    // Revenue is passed on as the SDK reports it, apart from the load event that tracks the show.
    subscriptions_.push_back(
        events.OnAdRevenuePaidEvent.Subscribe([a](const std::string&, const MaxAdInfo& info) {
            a->Contribute(info, KozuGames::ad::AdType::BANNER);
        }));
}

}  // namespace Optional::Max
