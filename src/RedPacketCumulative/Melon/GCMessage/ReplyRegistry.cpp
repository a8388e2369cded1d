/*
 * Maps reply type names to functions that parse and write the matching record. Entry instantiates
 * ParseAs and WriteAs for one class and stores them as plain function pointers, so callers handle
 * every reply as a GCBase. Find searches the table that All builds on first use.
 */
#include "RedPacketCumulative/Melon/GCMessage/ReplyRegistry.h"

#include <set>
#include <stdexcept>

#include "Engine/Json/Json.h"
#include "Frameworks/Common/TypeName.h"
#include "RedPacketCumulative/Melon/GCMessage/GCCheckRedPacket.h"
#include "RedPacketCumulative/Melon/GCMessage/GCGameProcess.h"
#include "RedPacketCumulative/Melon/GCMessage/GCInitModel.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"
#include "RedPacketCumulative/Melon/GCMessage/GCReceive.h"
#include "RedPacketCumulative/Melon/GCMessage/GCScratchCard.h"
#include "RedPacketCumulative/Melon/GCMessage/GCSlots.h"
#include "RedPacketCumulative/Melon/GCMessage/GCStartWithdraw.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWakeUp.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWatchAd.h"

namespace RedPacketCumulative {

namespace {

template <class Reply>
std::unique_ptr<GCBase> ParseAs(std::string_view text) {
    std::string error;
    std::optional<engine::Json::Value> json = engine::Json::Parse(text, &error);
    if (!json)
        throw std::runtime_error("reply is not JSON: " + error);
    // The member loop below calls key(), which only an object supports, so arrays and scalars must
    // be refused here.
    if (!json->is_object())
        throw std::runtime_error("reply is not a JSON object");
    auto reply = std::make_unique<Reply>();
    if (!engine::Json::FromValueOverwrite(*json, *reply, &error))
        throw std::runtime_error(error);
    // Records what the reply carried, since defaults hide it afterwards:
    // {"adType":2,"scratchesSurplusArray":null} gives HasField("adType") true and
    // HasField("scratchesSurplusArray") false.
    std::set<std::string, std::less<>> present;
    for (auto member = json->begin(); member != json->end(); ++member) {
        if (!member->is_null())
            present.insert(member.key());
    }
    reply->SetPresentFields(std::move(present));
    return reply;
}

template <class Reply>
std::string WriteAs(const GCBase& reply) {
    // A record of another class makes the reference cast throw std::bad_cast.
    return engine::Json::ToJson(dynamic_cast<const Reply&>(reply));
}

template <class Reply>
ReplyClass Entry() {
    const std::string& full = frameworks::ClassFullName<Reply>();
    return ReplyClass{full, frameworks::ShortNameOf(full), &ParseAs<Reply>, &WriteAs<Reply>};
}

}  // namespace

const std::vector<ReplyClass>& ReplyRegistry::All() {
    // Built once and never changed, so the pointers Find returns stay valid. A new reply class
    // needs an entry here, or the pump cannot parse it.
    static const std::vector<ReplyClass> classes = {
        Entry<GCInitModel>(),   Entry<GCLogin>(),          Entry<GCGameProcess>(),
        Entry<GCSlots>(),       Entry<GCCheckRedPacket>(), Entry<GCStartWithdraw>(),
        Entry<GCScratchCard>(), Entry<GCReceive>(),        Entry<GCWatchAd>(),
        Entry<GCWakeUp>(),
    };
    return classes;
}

const ReplyClass* ReplyRegistry::Find(std::string_view typeName) {
    for (const ReplyClass& replyClass : All()) {
        if (replyClass.fullName == typeName)
            return &replyClass;
    }
    // A second pass, so that a full-name match anywhere in the table wins over a short-name match.
    for (const ReplyClass& replyClass : All()) {
        if (replyClass.shortName == typeName)
            return &replyClass;
    }
    return nullptr;
}

}  // namespace RedPacketCumulative
