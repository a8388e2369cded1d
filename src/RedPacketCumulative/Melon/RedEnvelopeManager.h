// The reward ledger. So far it holds only what the transport needs: the base URL of the
// reward server, the package name reported to it, the cash layer's switches, the dispatch
// table from reply type to handler, and the per-frame pump that hands one queued reply per
// frame to its handler. Balances, templates, the start-up conversation and the reply
// handlers join this class later; keep it small until then.
//
// Pump: a reply whose text contains "TIPS" is shown as a tip (without its first five
// characters) and no handler runs; any other reply is parsed into the class named by its
// type and given to the handler registered for that type. A parse failure or a failing
// handler is logged ("捕获到消息错误,类型为:" + type, then the error) and the reply dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Frameworks/KozuGames/Config/RedPacketConfig.h"
#include "RedPacketCumulative/Melon/GCMessage/ReplyRegistry.h"
#include "RedPacketCumulative/Network/Message.h"
#include "RedPacketCumulative/Network/MessageHandler.h"
#include "RedPacketCumulative/Other/EmptyMonoSingleton.h"

namespace RedPacketCumulative {

class RedEnvelopeManager : public EmptyMonoSingleton<RedEnvelopeManager> {
  public:
    // The cash layer's switches; null until the configuration is applied.
    std::shared_ptr<KozuGames::Config::RedPacketConfig> config;
    // Cached package name reported to the reward server.
    std::string fakerPackName;
    // The reward server's base URL chosen for this run.
    std::string url;
    // Reply type name ("RedPacketCumulative.GCLogin") -> handler; never cleared.
    std::unordered_map<std::string, MessageHandler> messagesEventDic;

    // The cash layer is switched on and the transport is up.
    bool Initialized() const { return initialized_; }

    // The transport part of the start-up: the base URL, Initialized, and the transport on
    // this object with no network predicate (replies still queued are dropped).
    void InitTransport(std::string baseUrl);

    // config->fakerPacketName when set, else the app's own package identifier; cached.
    const std::string& GetFakerPackName();
    bool DebugOn() const { return config && config->debugOn; }
    // Writes to the log only when debugOn is set.
    void DebugLog(std::string_view text) const;

    void AddMessageEvent(const std::string& receiveType, MessageHandler handler);
    // Leaves the entry without a handler; logs "找不到key" when there is no entry.
    void RemoveMessageEvent(const std::string& msgType);
    // The reply class of a full name ("RedPacketCumulative.GCLogin"), else of a short name
    // ("GCLogin"); null when neither matches.
    static const ReplyClass* GetClassByName(std::string_view typeName);

    // The pump: one message per frame while initialised.
    void Update() override;
    // The pump's work on one message (also for tests and the fuzz target).
    void HandleMessage(const Message& message);

    // Shows a tip. Until the tips manager exists it only logs "Tips: " + text; the tips
    // manager sets `showTipsHook`.
    static void ShowTips(const std::string& text);
    static inline std::function<void(const std::string&)> showTipsHook;

  private:
    bool initialized_ = false;
};

}  // namespace RedPacketCumulative
