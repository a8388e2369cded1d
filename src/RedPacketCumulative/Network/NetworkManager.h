// The reward-server transport. Each request runs one send routine on the host component:
// it seals the JSON body (MessageSeal with SecretKey + the request's timestamp), posts it
// with the engine's HTTP client, and on success unseals the reply with SecretKey + the
// reply's "servertimestamp" header and queues it in `messageBuffer`; the ledger's per-frame
// pump then hands one queued reply per frame to its handler. On a connection error or an
// HTTP error status the global error handlers run, then the request's own error action.
// The transport never retries. See docs/protocol.md.
//
// All state is static and belongs to the main thread, except the queue, which is locked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Routines/Routine.h"
#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/MulticastDelegate.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "RedPacketCumulative/Network/MessageBuffer.h"

namespace RedPacketCumulative {

class CGBase;

class NetworkManager {
  public:
    NetworkManager() = delete;

    using CloseNetwork = std::function<bool()>;
    using ErrorHandler = frameworks::Callback<CGBase&>;

    static constexpr const char* ApiverVersion = "2.0";

    // Starts (or restarts) the transport on `host`: a fresh queue (replies still waiting
    // are dropped), the main-thread dispatcher, the message key and the certificate check.
    static void Init(engine::MonoBehaviour* host, CloseNetwork closeNetwork = {});
    // The same on a persistent object "NetworkMonoObj" made for the purpose.
    static void Init(CloseNetwork closeNetwork = {});

    static void AddErrorHandlerAction(ErrorHandler action);
    static void SendMessage(std::shared_ptr<CGBase> cgBase, std::string serverURL, std::string type,
                            std::string jsonContent, int timeout);
    static void SetIpTest(bool isOpen, std::string ip);

    static bool HasBufferedMessage();
    static Message GetBufferedMessage();

    // The message key shared with the reward server: the NUMBER_MESSAGE_KEY environment
    // variable, else the "SecretKey" of the app settings. Read by Init (and on first use
    // before it); empty, with an error in the log, when neither gives a valid key. Never
    // logged.
    static const std::string& SecretKey();

    // The HTTP request of one send: headers gamePackage, deviceudid, apiver, timestamp
    // (then X-Real-IP and X-Forwarded-For when the address test is on), the sealed body,
    // `timeout` / 1000 whole seconds (the client's default below one second) and the
    // certificate check.
    static engine::HttpRequest CreateRequest(const CGBase& cgBase, const std::string& serverURL,
                                             const std::string& jsonContent, int timeout);
    // Seals `jsonContent` into the request's body with its "apiver" and "timestamp" headers.
    static void SetBase64(engine::HttpRequest& request, const CGBase& cgBase,
                          const std::string& jsonContent);
    // The payload of a reply body, or nullopt (logged) when it does not unseal.
    static std::optional<std::vector<uint8_t>> MessageDecode(std::string_view body,
                                                             std::string_view serverTimestamp);
    // What a successful send does with the reply: unseal it and queue it as `type`.
    static void ReceiveReply(std::string_view body, std::optional<std::string> serverTimestamp,
                             const std::string& type);

    // Forgets the reply queue, handlers, host, address test, key and certificate check
    // (the app's stop).
    static void Reset();

    // State, public like the original static fields (read by tests and diagnostics).
    static inline std::shared_ptr<MessageBuffer> messageBuffer;
    static inline frameworks::MulticastDelegate errorHandlerAction;
    static inline CloseNetwork isCloseNetwork;
    static inline frameworks::ObjectSlot<engine::MonoBehaviour> networkHost;
    static inline bool isOpenIpTest = false;
    static inline std::string testIp;

  private:
    static engine::Routine SyncSendHandler(std::shared_ptr<CGBase> cgBase, std::string serverURL,
                                           std::string type, std::string jsonContent, int timeout);
    static void LoadSecretKey();

    static inline std::optional<std::string> secretKey_;
    static inline engine::CertificateCheck certificateCheck_;
};

}  // namespace RedPacketCumulative
