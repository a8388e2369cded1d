// One unsealed reply waiting for the per-frame pump: the full name of the reply class the
// request expects ("RedPacketCumulative.GCLogin") and the reply JSON as UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RedPacketCumulative {

class Message {
  public:
    Message() = default;
    Message(std::string type, std::vector<uint8_t> payload)
        : Type(std::move(type)), Payload(std::move(payload)) {}

    // The payload as text; payloads are always UTF-8.
    std::string PayloadText() const { return std::string(Payload.begin(), Payload.end()); }

    std::string Type;
    std::vector<uint8_t> Payload;
};

}  // namespace RedPacketCumulative
