/*
 * Stamps, sends and routes reward-server requests. SendMessage fills in the user id and time, then
 * hands the transport the body together with the reply type name. AddMessageEvent registers the
 * handler under that same name, which is how the pump matches a reply to it. The player id lives
 * in PlayerPrefs as text, shared by all requests.
 */
#include "RedPacketCumulative/Network/CGBase.h"

#include <charconv>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/NetworkManager.h"

namespace RedPacketCumulative {

int64_t CGBase::UserId() {
    const std::string text = engine::PlayerPrefs::GetString(PLAYER_ID_KEY, "0");
    int64_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first non-digit without an error, so the end check is what rejects
    // text such as "12ab".
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Debug::LogError("Stored PlayerId is not a number: \"" + text + "\"");
        return 0;
    }
    return id;
}

void CGBase::SetUserId(int64_t id) {
    engine::PlayerPrefs::SetString(PLAYER_ID_KEY, std::to_string(id));
}

std::string CGBase::GetReceiveType() const {
    std::string name = frameworks::DottedNameOf(typeid(*this));
    // The search resumes after the replaced pair so new text is not matched again: "CGG" becomes
    // "GCG", not "GGC".
    for (size_t at = name.find("CG"); at != std::string::npos; at = name.find("CG", at + 2))
        name.replace(at, 2, "GC");
    return name;
}

CGBase& CGBase::SendMessage(int timeout) {
    // Both fields are part of the body, so they must be set before ToJson() runs below.
    userID = UserId();
    time = KozuGames::Utils::GameUtils::CurrentTimeMillis();
    RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
    ledger->DebugLog("向服务器发送" + path);
    // Empty when no shared_ptr owns the request. Nothing is sent then, but the call chain still
    // continues on this object.
    std::shared_ptr<CGBase> self = weak_from_this().lock();
    if (!self) {
        engine::Debug::LogError("Request " + path +
                                " not sent: requests must be made with std::make_shared");
        return *this;
    }
    NetworkManager::SendMessage(std::move(self), ledger->url + "/" + path, GetReceiveType(),
                                ToJson(), timeout);
    return *this;
}

CGBase& CGBase::AddMessageEvent(MessageHandler handler) {
    // Handlers are kept per reply type, not per request: two pending requests of one class both
    // use the handler registered last. The error action belongs to the single request.
    RedEnvelopeManager::Instance()->AddMessageEvent(GetReceiveType(), std::move(handler));
    return *this;
}

CGBase& CGBase::AddErrorAction(ErrorAction action) {
    errorAction = std::move(action);
    return *this;
}

void CGBase::InvokeErrorAction() {
    if (errorAction)
        errorAction();
}

}  // namespace RedPacketCumulative
