#include "Number/Manager/TextLookup.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Number/Localization/LanguageLocalization.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

namespace Number {

namespace {

// A table that cannot be built is logged; the key then stands in for its text.
template <class Table>
std::string Lookup(Table* table, const std::string& key) {
    if (!table)
        return key;
    try {
        return table->GetString(key);
    } catch (const std::exception& error) {
        engine::Debug::LogError("text table: " + std::string(error.what()));
        return key;
    }
}

}  // namespace

std::string PuzzleText(const std::string& key) {
    return Lookup(kozu::LanguageLocalization::GetInstance(), key);
}

std::string CashText(const std::string& key) {
    return Lookup(RedPacketCumulative::LanguageLocalizationManager::GetInstance(), key);
}

}  // namespace Number
