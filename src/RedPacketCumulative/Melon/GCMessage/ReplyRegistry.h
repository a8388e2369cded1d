// Every reply class of the catalogue by name, so the pump can turn a reply type name
// ("RedPacketCumulative.GCLogin") into a parsed record. Parsing follows the reply rules:
// members are read by name, absent or null members keep their defaults, unknown members
// are ignored, and a member of the wrong type fails the whole reply.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RedPacketCumulative/Network/GCBase.h"

namespace RedPacketCumulative {

struct ReplyClass {
    std::string fullName;   // "RedPacketCumulative.GCLogin"
    std::string shortName;  // "GCLogin"
    // Parses a reply text; throws std::runtime_error with the reason on bad input.
    std::unique_ptr<GCBase> (*parse)(std::string_view text);
    // The record as compact JSON in field order (tests and the fuzz target).
    std::string (*write)(const GCBase& reply);

    std::unique_ptr<GCBase> Parse(std::string_view text) const { return parse(text); }
};

class ReplyRegistry {
  public:
    static const std::vector<ReplyClass>& All();
    // By full name first, then by short name; null when neither matches.
    static const ReplyClass* Find(std::string_view typeName);
};

}  // namespace RedPacketCumulative
