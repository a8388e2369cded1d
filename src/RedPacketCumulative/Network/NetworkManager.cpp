#include "RedPacketCumulative/Network/NetworkManager.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Net/CertificateCheck.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/HttpWait.h"
#include "Engine/Storage/Application.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/CGBase.h"
#include "RedPacketCumulative/Network/MessageKey.h"
#include "RedPacketCumulative/Network/MessageSeal.h"
#include "RedPacketCumulative/Network/NetworkMonoObj.h"
#include "RedPacketCumulative/Network/RedPacketMyLangUtil.h"
#include "RedPacketCumulative/Network/Utf8Text.h"

namespace RedPacketCumulative {

void NetworkManager::Init(engine::MonoBehaviour* host, CloseNetwork closeNetwork) {
    isCloseNetwork = std::move(closeNetwork);
    networkHost.set(host);
    auto* dispatcher = KozuGames::Thread::MainThreadDispatcher::Instance();
    engine::Debug::Log(dispatcher ? dispatcher->name() : std::string("MainThreadDispatcher"));
    // A request still in flight at a second Init delivers into the new queue, because ReceiveReply
    // looks messageBuffer up when the answer arrives.
    messageBuffer = std::make_shared<MessageBuffer>();
    LoadSecretKey();
    certificateCheck_ = engine::TolerateUnknownRevocationOnly;
}

void NetworkManager::Init(CloseNetwork closeNetwork) {
    engine::GameObject* object = engine::GameObject::Create("NetworkMonoObj");
    engine::GameObject::DontDestroyOnLoad(object);
    Init(object->AddComponent<NetworkMonoObj>(), std::move(closeNetwork));
}

void NetworkManager::AddErrorHandlerAction(ErrorHandler action) {
    errorHandlerAction.Add(action);
}

void NetworkManager::SendMessage(std::shared_ptr<CGBase> cgBase, std::string serverURL,
                                 std::string type, std::string jsonContent, int timeout) {
    engine::MonoBehaviour* host = networkHost.get();
    // Without a host the message is dropped with a log line only; neither the global handlers nor
    // the request's own error action run.
    if (!host) {
        engine::Debug::LogError("Network Send==== " + type +
                                " not started: the transport has no host (NetworkManager.Init)");
        return;
    }
    host->StartCoroutine(SyncSendHandler(std::move(cgBase), std::move(serverURL), std::move(type),
                                         std::move(jsonContent), timeout));
}

// CreateRequest reads both values, so a request that is already built keeps the headers it has.
void NetworkManager::SetIpTest(bool isOpen, std::string ip) {
    isOpenIpTest = isOpen;
    testIp = std::move(ip);
}

// False before Init, when there is no queue yet; GetBufferedMessage then gives a default Message.
bool NetworkManager::HasBufferedMessage() {
    return messageBuffer && messageBuffer->HasBufferedMessage();
}

Message NetworkManager::GetBufferedMessage() {
    return messageBuffer ? messageBuffer->GetBufferedMessage() : Message{};
}

void NetworkManager::LoadSecretKey() {
    std::string error;
    std::optional<std::string> key = MessageKey::Read(engine::Application::dataPath(), &error);
    if (!key)
        engine::Debug::LogError("Reward-server message key unavailable: " + error);
    // A failed read stores an empty string rather than nothing, so SecretKey() does not go back to
    // the sources on each use; the next Init does.
    secretKey_ = key.value_or(std::string());
}

const std::string& NetworkManager::SecretKey() {
    if (!secretKey_)
        LoadSecretKey();
    return *secretKey_;
}

engine::HttpRequest NetworkManager::CreateRequest(const CGBase& cgBase,
                                                  const std::string& serverURL,
                                                  const std::string& jsonContent, int timeout) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = serverURL;
    request.AddHeader("gamePackage", RedEnvelopeManager::Instance()->GetFakerPackName());
    request.AddHeader("deviceudid", KozuGames::Utils::GameUtils::GetUDID());
    SetBase64(request, cgBase, jsonContent);
    if (isOpenIpTest) {
        request.AddHeader("X-Real-IP", testIp);
        request.AddHeader("X-Forwarded-For", testIp);
    }
    // A configuration without a time-out (or under a second) keeps the client's default
    // rather than waiting for ever.
    if (timeout >= 1000)
        request.timeoutSeconds = timeout / 1000;
    request.certificateCheck = certificateCheck_;
    return request;
}

void NetworkManager::SetBase64(engine::HttpRequest& request, const CGBase& cgBase,
                               const std::string& jsonContent) {
    // Read once, so the text that keys the body is the same text the header carries; the receiver
    // needs that match to unseal it.
    const std::string timestamp = cgBase.timestamp();
    request.SetBody(MessageSeal::Seal(jsonContent, SecretKey(), timestamp));
    request.AddHeader("apiver", ApiverVersion);
    request.AddHeader("timestamp", timestamp);
}

std::optional<std::vector<uint8_t>> NetworkManager::MessageDecode(
    std::string_view body, std::string_view serverTimestamp) {
    UnsealResult unsealed = MessageSeal::Unseal(body, SecretKey(), serverTimestamp);
    if (!unsealed.ok) {
        engine::Debug::LogError("MessageDecode failed: " + unsealed.error);
        return std::nullopt;
    }
    if (IsValidUtf8(unsealed.payload))
        return std::vector<uint8_t>(unsealed.payload.begin(), unsealed.payload.end());
    // Not text: keep the Base64 text it came as.
    const std::string base64 =
        RedPacketMyLangUtil::Decrypt(body, MessageSeal::Key(SecretKey(), serverTimestamp));
    // The unseal above already accepted this text under the same key, so these bytes are Base64
    // characters, four for every three payload bytes or part of three.
    return std::vector<uint8_t>(base64.begin(), base64.end());
}

void NetworkManager::ReceiveReply(std::string_view body, std::optional<std::string> serverTimestamp,
                                  const std::string& type) {
    // A missing header is treated as an empty timestamp: decoding goes on with the secret key
    // alone as the mixing key.
    if (!serverTimestamp) {
        engine::Debug::LogError("servertimestamp = null");
        serverTimestamp.emplace();
    }
    std::optional<std::vector<uint8_t>> payload = MessageDecode(body, *serverTimestamp);
    if (!payload)
        return;
    // Taken before the move, because the order in which call arguments are evaluated is not fixed
    // and a moved-from payload may be empty.
    const int size = static_cast<int>(payload->size());
    MessageBuffer::DecodeMsg(std::move(*payload), type, size,
                             messageBuffer ? &messageBuffer->messageQueue : nullptr);
    engine::Debug::Log("Form upload complete!");
}

// The parameters are values so that they live in the routine's own frame across the waits, after
// SendMessage has returned.
engine::Routine NetworkManager::SyncSendHandler(std::shared_ptr<CGBase> cgBase,
                                                std::string serverURL, std::string type,
                                                std::string jsonContent, int timeout) {
    if (isCloseNetwork && isCloseNetwork())
        co_await engine::NextFrame();
    engine::Debug::Log("Network Send====" + type);
    std::shared_ptr<engine::HttpOperation> operation =
        engine::HttpClient::Main().Send(CreateRequest(*cgBase, serverURL, jsonContent, timeout));
    co_await engine::WaitForRequest(operation);

    if (operation->result() != engine::HttpResult::Success) {
        engine::Debug::LogError(operation->error());
        errorHandlerAction.Invoke<CGBase&>(*cgBase);
        cgBase->InvokeErrorAction();
        co_return;
    }
    // Borrowed from the operation, which this routine keeps alive; decoding makes a new copy of
    // the bytes before anything is queued.
    const std::vector<uint8_t>& body = operation->body();
    ReceiveReply(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()),
                 operation->GetResponseHeader("servertimestamp"), type);
}

void NetworkManager::Reset() {
    messageBuffer.reset();
    errorHandlerAction = frameworks::MulticastDelegate{};
    isCloseNetwork = nullptr;
    networkHost.reset();
    isOpenIpTest = false;
    testIp.clear();
    secretKey_.reset();
    certificateCheck_ = engine::CertificateCheck{};
}

}  // namespace RedPacketCumulative
