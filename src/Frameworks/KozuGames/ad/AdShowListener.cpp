/*
 * Passes ad events from the ad layer to the callbacks the caller filled in. Each operation logs
 * first and invokes its slot second, so the log line is there even if the callback goes on to
 * start another ad.
 */
#include "Frameworks/KozuGames/ad/AdShowListener.h"

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Debug.h"

namespace KozuGames::ad {

namespace {

// The operation name is spliced into the format and also passed as {0}, so it appears twice:
// "onAdShow" with code "r1" logs "AdShowListener onAdShow onAdShow codeID:r1".
void LogCode(const char* operation, const std::string& codeID) {
    engine::Debug::Log(engine::CSharpFormat::Format(
        std::string("AdShowListener ") + operation + " {0} codeID:{1}", operation, codeID));
}

}  // namespace

void AdShowListener::onAdClicked(const std::string& codeID) const {
    LogCode("onAdClicked", codeID);
    onAdClickedListener.Invoke(codeID);
}

void AdShowListener::onAdShow(const std::string& codeID) const {
    LogCode("onAdShow", codeID);
    onAdShowListener.Invoke(codeID);
}

void AdShowListener::onDissmiss(const std::string& codeID) const {
    LogCode("onDissmiss", codeID);
    onDissmissListener.Invoke(codeID);
}

void AdShowListener::onError(const std::string& codeID, const std::string& message) const {
    engine::Debug::Log(engine::CSharpFormat::Format(
        "AdShowListener onError {0} codeID:{1}, message:{2}", "onError", codeID, message));
    onErrorListener.Invoke(codeID, message);
}

void AdShowListener::onComplete(const std::string& codeID) const {
    LogCode("onComplete", codeID);
    onCompleteListener.Invoke(codeID);
}

// The price line needs ad information, but the slot runs either way, so callbacks must handle an
// empty adInfo.
void AdShowListener::onClose(const std::string& codeID, const std::optional<AdInfo>& adInfo) const {
    LogCode("onClose", codeID);
    if (adInfo)
        engine::Debug::Log("price +++ " + engine::CSharpFormat::FormatDouble(adInfo->price) +
                           " ad_source_id +++ " + adInfo->ad_source_id);
    onCloseListener.Invoke(codeID, adInfo);
}

}  // namespace KozuGames::ad
