// Base of every reward-server request. A request is made with std::make_shared, sent, and
// given its reply handler and error action, always in this order:
//
//   std::make_shared<CGLogin>()->SendMessage(5000)
//       .AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::LoginHandle))
//       .AddErrorAction([this] { FailLogin(); });
//
// Registering after sending is safe: no reply is handled before the next frame's pump.
// The send routine keeps the request alive until it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "RedPacketCumulative/Network/MessageHandler.h"

namespace RedPacketCumulative {

class CGBase : public std::enable_shared_from_this<CGBase> {
  public:
    using ErrorAction = std::function<void()>;

    // Stored setting holding the player's server id as decimal text.
    static constexpr const char* PLAYER_ID_KEY = "PlayerId";

    virtual ~CGBase() = default;

    // The stored player id (0 when absent or not a number); SetUserId stores it.
    static int64_t UserId();
    static void SetUserId(int64_t id);

    // Decimal text of `time`: the seal's key suffix and the "timestamp" header.
    std::string timestamp() const { return std::to_string(time); }

    // Full name of the reply class: this class's full name with every "CG" turned into
    // "GC" ("RedPacketCumulative.CGLogin" -> "RedPacketCumulative.GCLogin").
    virtual std::string GetReceiveType() const;

    // The wire body: one compact JSON object, `userID`, `time`, then the request's own
    // fields in declaration order.
    virtual std::string ToJson() const = 0;

    // Fills `userID` and `time`, then seals and posts the request on the transport's host
    // with a time-out of `timeout` milliseconds (cut to whole seconds).
    CGBase& SendMessage(int timeout);
    // Registers `handler` for GetReceiveType(), replacing the one registered before.
    CGBase& AddMessageEvent(MessageHandler handler);
    CGBase& AddErrorAction(ErrorAction action);
    void InvokeErrorAction();

    int64_t userID = 0;
    std::string path;  // not on the wire; always begins with "/d/"
    ErrorAction errorAction;
    int64_t time = 0;  // Unix milliseconds, UTC

  protected:
    explicit CGBase(std::string requestPath) : path(std::move(requestPath)) {}
    CGBase(const CGBase&) = default;
    CGBase& operator=(const CGBase&) = default;
};

}  // namespace RedPacketCumulative
