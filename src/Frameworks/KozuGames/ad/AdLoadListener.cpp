/*
 * Logs a load result with its codeID, then invokes the callbacks added for it. Logging comes
 * first, so the result is logged even when no callback was added or one of them throws.
 */
#include "Frameworks/KozuGames/ad/AdLoadListener.h"

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Debug.h"

namespace KozuGames::ad {

void AdLoadListener::onSuccess(const std::string& codeID) const {
    engine::Debug::Log(
        engine::CSharpFormat::Format("AdLoadListener {0} codeID:{1}", "onSuccess", codeID));
    onSuccessListener.Invoke(codeID);
}

void AdLoadListener::onError(const std::string& codeID, const std::string& message) const {
    engine::Debug::Log(engine::CSharpFormat::Format(
        "AdLoadListener onError {0} codeID:{1}, message:{2}", "onError", codeID, message));
    onErrorListener.Invoke(codeID, message);
}

}  // namespace KozuGames::ad
