/*
 * Keeps an app-open ad in supply for one adapter by reacting to the SDK's events. The constructor
 * subscribes and starts the first load; a finished or failed show starts the next. Two flags link
 * the steps: needLoad records that the last load failed, and the adapter's _isNeedShowSplash
 * records a show still owed.
 */
#include "Optional/Max/MaxOpenAdCallBack.h"

#include "Engine/Core/Debug.h"
#include "Optional/Max/MaxAdAdapter.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

using engine::Debug;

namespace {

// The parts are joined without separators, so unit "u1" with no fill reads
// "u1errCode=NO_FILLerrMsg=" and so on.
std::string ErrorLine(const char* start, const std::string& unit, const MaxErrorInfo& error) {
    return std::string(start) + unit + "errCode=" + MaxErrorCodeName(error.Code) +
           "errMsg=" + error.Message + "extra=" + error.AdLoadFailureInfo + "&&" +
           std::to_string(error.MediatedNetworkErrorCode) + "&&" +
           error.MediatedNetworkErrorMessage;
}

}  // namespace

MaxOpenAdCallBack::MaxOpenAdCallBack(MaxAdAdapter& adapter) : _adAdapter(adapter) {
    Debug::Log("openAdCallback 初始化");
    MaxSdk& sdk = MaxSdk::Instance();
    MaxAdEvents& events = sdk.AppOpen;
    MaxAdAdapter* a = &_adAdapter;
    subscriptions_.push_back(
        events.OnAdLoadedEvent.Subscribe([this, a](const std::string&, const MaxAdInfo&) {
            Debug::Log("加载openAd成功");
            needLoad = false;
            // Honours a show that was asked for before the ad had arrived. The flag is cleared by
            // the displayed, display-failed and hidden handlers, not here.
            if (a->_isNeedShowSplash)
                MaxSdk::Instance().ShowAppOpenAd(a->config().splashID);
        }));
    subscriptions_.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [this](const std::string& unit, const MaxErrorInfo& error) {
            needLoad = true;
            Debug::Log(ErrorLine("加载openAd失败 msg=", unit, error));
        }));
    subscriptions_.push_back(
        events.OnAdDisplayedEvent.Subscribe([a](const std::string&, const MaxAdInfo&) {
            Debug::Log("展示openAd成功");
            a->_isNeedShowSplash = false;
        }));
    subscriptions_.push_back(events.OnAdDisplayFailedEvent.Subscribe(
        [a](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
            Debug::Log(ErrorLine("展示openAd失败 msg=", unit, error));
            a->_isNeedShowSplash = false;
            MaxSdk::Instance().LoadAppOpenAd(a->config().splashID);
        }));
    subscriptions_.push_back(
        events.OnAdHiddenEvent.Subscribe([a](const std::string&, const MaxAdInfo&) {
            Debug::Log("隐藏openAd");
            a->_isNeedShowSplash = false;
            MaxSdk::Instance().LoadAppOpenAd(a->config().splashID);
        }));
    subscriptions_.push_back(events.OnAdClickedEvent.Subscribe(
        [](const std::string&, const MaxAdInfo&) { Debug::Log("点击openAd"); }));
    // Comes after the subscriptions so that the outcome of this first load finds its handlers in
    // place.
    sdk.LoadAppOpenAd(a->config().splashID);
}

// While a load is running and needLoad is false, neither branch applies and the call does nothing;
// the loaded handler then shows the ad if _isNeedShowSplash is set. needLoad is not cleared here
// but by the next successful load.
void MaxOpenAdCallBack::ShowIfReady() {
    MaxSdk& sdk = MaxSdk::Instance();
    const std::string& unit = _adAdapter.config().splashID;
    if (needLoad) {
        Debug::Log("开始加载开屏广告");
        sdk.LoadAppOpenAd(unit);
    } else if (sdk.IsAppOpenAdReady(unit)) {
        Debug::Log("开始展示开屏广告");
        sdk.ShowAppOpenAd(unit);
    }
}

}  // namespace Optional::Max
