/*
 * Holds the state that reward-server requests share and pumps queued replies to their handlers.
 * InitTransport has to run first, because Update does nothing until it has set the initialized
 * flag. Requests fill messagesEventDic through AddMessageEvent. HandleMessage later uses the
 * message type twice: to choose the class to parse into and to find the handler.
 */
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "RedPacketCumulative/Network/NetworkManager.h"
#include "RedPacketCumulative/Network/Utf8Text.h"

namespace RedPacketCumulative {

void RedEnvelopeManager::InitTransport(std::string baseUrl) {
    url = std::move(baseUrl);
    initialized_ = true;
    NetworkManager::Init(this);
}

const std::string& RedEnvelopeManager::GetFakerPackName() {
    // The first result is kept, so a config applied after the first call no longer changes the
    // name unless fakerPackName is emptied.
    if (fakerPackName.empty()) {
        if (config && !config->fakerPacketName.empty())
            fakerPackName = config->fakerPacketName;
        else
            fakerPackName = KozuGames::android::SystemInfo::applicationIdentifier();
    }
    return fakerPackName;
}

void RedEnvelopeManager::DebugLog(std::string_view text) const {
    if (DebugOn())
        engine::Debug::Log(text);
}

void RedEnvelopeManager::AddMessageEvent(const std::string& receiveType, MessageHandler handler) {
    messagesEventDic[receiveType] = std::move(handler);
}

void RedEnvelopeManager::RemoveMessageEvent(const std::string& msgType) {
    auto entry = messagesEventDic.find(msgType);
    if (entry == messagesEventDic.end()) {
        engine::Debug::LogError("找不到key");
        return;
    }
    // The key stays with an empty handler, which HandleMessage skips. A second removal therefore
    // finds the entry and logs nothing.
    entry->second = MessageHandler();
}

const ReplyClass* RedEnvelopeManager::GetClassByName(std::string_view typeName) {
    return ReplyRegistry::Find(typeName);
}

void RedEnvelopeManager::Update() {
    if (!initialized_ || !NetworkManager::HasBufferedMessage())
        return;
    HandleMessage(NetworkManager::GetBufferedMessage());
}

void RedEnvelopeManager::HandleMessage(const Message& message) {
    const std::string text = message.PayloadText();
    DebugLog("收到服务器消息" + message.Type);
    DebugLog("收到服务器消息" + text);
    // Tips are plain text rather than JSON, so they must be caught before parsing. "TIPS:hello" is
    // shown as "hello".
    if (text.find("TIPS") != std::string::npos) {
        ShowTips(std::string(DropLeadingCharacters(text, 5)));
        return;
    }
    try {
        engine::Debug::Log(text);
        const ReplyClass* replyClass = GetClassByName(message.Type);
        if (!replyClass)
            throw std::runtime_error("no reply class named " + message.Type);
        // Parsing comes before the handler lookup, so a malformed reply is logged even when nobody
        // handles its type.
        std::unique_ptr<GCBase> reply = replyClass->Parse(text);
        auto entry = messagesEventDic.find(message.Type);
        if (entry != messagesEventDic.end() && entry->second) {
            // A copy: the handler may register a new handler for its own type.
            MessageHandler handler = entry->second;
            handler(*reply);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError("捕获到消息错误,类型为:" + message.Type);
        engine::Debug::LogError(error.what());
    }
}

void RedEnvelopeManager::ShowTips(const std::string& text) {
    if (showTipsHook) {
        showTipsHook(text);
        return;
    }
    engine::Debug::Log("Tips: " + text);
}

}  // namespace RedPacketCumulative
