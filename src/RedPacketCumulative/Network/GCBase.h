// Base of every reply record of the reward server. It carries no wire fields; each reply
// class adds its own. A parsed reply also remembers which of its members the reply JSON
// actually carried, because some replies are applied field by field "only when present"
// and an absent list must not be mistaken for an empty one.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace RedPacketCumulative {

class GCBase {
  public:
    virtual ~GCBase() = default;

    // True when the reply JSON had this member with a non-null value.
    bool HasField(std::string_view name) const { return presentFields_.contains(name); }
    void SetPresentFields(std::set<std::string, std::less<>> names) {
        presentFields_ = std::move(names);
    }

  private:
    std::set<std::string, std::less<>> presentFields_;
};

}  // namespace RedPacketCumulative
