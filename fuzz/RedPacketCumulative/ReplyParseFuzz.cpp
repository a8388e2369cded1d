// Arbitrary text as a reply of the type chosen by the first byte (its value modulo the number
// of reply classes; the corpus uses 'P' for the first class, 'Q' for the second ...).
// Parsing either fails with an error or gives a record that writes out and parses back to
// the same text; the pump's handling of the same message (tips, parse errors, a handler that
// reads the record) never crashes and never lets an exception out.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "RedPacketCumulative/Melon/GCMessage/ReplyRegistry.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace {

using RedPacketCumulative::GCBase;
using RedPacketCumulative::Message;
using RedPacketCumulative::MessageHandler;
using RedPacketCumulative::RedEnvelopeManager;
using RedPacketCumulative::ReplyClass;
using RedPacketCumulative::ReplyRegistry;

RedEnvelopeManager* Ledger() {
    static RedEnvelopeManager* ledger = [] {
        engine::Debug::SetConsoleEnabled(false);
        RedEnvelopeManager::screen.showTips = [](const std::string&) {};
        // Kept for the whole run (reachable, so not a leak).
        static engine::Scene* scene = new engine::Scene();
        scene->MakeActive();
        auto* manager = engine::GameObject::Create("ledger")->AddComponent<RedEnvelopeManager>();
        for (const ReplyClass& replyClass : ReplyRegistry::All()) {
            const ReplyClass* entry = &replyClass;
            manager->AddMessageEvent(replyClass.fullName, MessageHandler([entry](GCBase& reply) {
                                         if (entry->write(reply).empty())
                                             std::abort();
                                     }));
        }
        return manager;
    }();
    return ledger;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::vector<ReplyClass>& classes = ReplyRegistry::All();
    const ReplyClass& replyClass = classes[data[0] % classes.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    try {
        std::unique_ptr<GCBase> reply = replyClass.Parse(text);
        const std::string written = replyClass.write(*reply);
        std::unique_ptr<GCBase> again = replyClass.Parse(written);
        if (replyClass.write(*again) != written)
            std::abort();
    } catch (const std::runtime_error&) {
        // A clear refusal is the expected outcome for most inputs.
    }

    Ledger()->HandleMessage(
        Message(replyClass.fullName, std::vector<uint8_t>(text.begin(), text.end())));
    return 0;
}
