/*
 * Wraps the ledger and text singletons so that a missing one gives null, an empty text or a bare
 * amount.
 */
#include "RedPacketCumulative/Panes/PaneLedger.h"

#include "Engine/Core/Debug.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace RedPacketCumulative {

RedEnvelopeManager* PaneLedger::Live() {
    // Null stands both for no ledger and for one that is not open, so callers need a single test.
    RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
    return ledger && ledger->IsRedEnvelopeOpen() ? ledger : nullptr;
}

std::string PaneLedger::Text(std::string_view key) {
    LanguageLocalizationManager* texts = LanguageLocalizationManager::GetInstance();
    if (!texts)
        return "";
    try {
        return texts->GetString(key);
    } catch (const std::exception& error) {
        // A failed lookup is logged and shown as an empty text, so the exception does not reach
        // the pane.
        engine::Debug::LogError(std::string("RedLocalization: ") + error.what());
        return "";
    }
}

std::string PaneLedger::Cash(const std::string& amount) {
    const RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
    return (ledger ? ledger->GetCountrySymbol().currencySymbol : std::string()) + amount;
}

}  // namespace RedPacketCumulative
