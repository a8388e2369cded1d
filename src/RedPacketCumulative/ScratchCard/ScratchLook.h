// The scratch cards' pictures, painted by code, and their texts: the group pictures
// ("Sprite/Scratch/ggl01" ...), the symbols of each group ("Sprite/Scratch/ggl01_04" ...),
// the cash and partner-coin pictures; texts from "RedLocalization", the key itself when
// the table has no row for it.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace RedPacketCumulative {

class ScratchLook {
  public:
    static constexpr const char* kMoney = "Sprite/Scratch/money";
    static constexpr const char* kThirdCoin = "Sprite/Scratch/thirdCoin";
    static constexpr int kGroups = 9;
    static constexpr int kSymbols = 12;

    static void RegisterSprites();
    // The ledger's scratchPath followed by the group written with a leading "0".
    static std::string GroupPrefix(int groupId);
    static std::shared_ptr<const engine::Sprite> GroupPicture(int groupId);
    static std::shared_ptr<const engine::Sprite> SymbolPicture(int groupId, int symbolId);
    static std::shared_ptr<const engine::Sprite> Picture(const std::string& name);
    static std::string Text(const std::string& key);
    // The currency symbol of the player's country.
    static std::string Currency();
};

}  // namespace RedPacketCumulative
