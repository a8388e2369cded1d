// Reply handlers of the dispatch table. A handler takes the parsed reply as its base class;
// TypedHandler wraps a handler of one reply class, so a reply of another class (a table
// entry registered under a type name that parses to something else) fails loudly instead of
// being misread.
//
//   request.AddMessageEvent(TypedHandler<GCLogin>([](GCLogin& reply) { ... }));
//   request.AddMessageEvent(TypedHandler(this, &RedEnvelopeManager::LoginHandle));
#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Engine/Core/Object.h"
#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/TypeName.h"
#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

using MessageHandler = frameworks::Callback<GCBase&>;

template <class Reply>
Reply& ExpectReply(GCBase& reply) {
    auto* typed = dynamic_cast<Reply*>(&reply);
    if (!typed)
        throw std::runtime_error("reply is not a " + frameworks::ClassFullName<Reply>());
    return *typed;
}

template <class Reply, class F>
requires std::is_invocable_v<F&, Reply&> MessageHandler TypedHandler(F handler) {
    return MessageHandler([handler = std::move(handler)](GCBase& reply) mutable {
        handler(ExpectReply<Reply>(reply));
    });
}

// A member handler; when the owner is a scene object it is skipped once the owner is gone.
template <class Owner, class Reply>
requires std::is_base_of_v<GCBase, Reply> MessageHandler
TypedHandler(Owner* owner, void (Owner::*method)(Reply&)) {
    engine::LifeWatch watch;
    if constexpr (std::is_base_of_v<engine::Object, Owner>)
        watch = owner->Watch();
    return MessageHandler([owner, method, watch](GCBase& reply) {
        if (watch.Watching() && !watch.Alive())
            return;
        (owner->*method)(ExpectReply<Reply>(reply));
    });
}

}  // namespace RedPacketCumulative
