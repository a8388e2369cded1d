/*
 * Defines the /d/init/template request in two forms: one takes the operateType and leaves
 * gamePackage empty, the other fixes operateType at 0 and carries a package name.
 */
#include "RedPacketCumulative/Melon/CGMassage/CGInitModel.h"

#include "Engine/Json/Json.h"

namespace RedPacketCumulative {

NUMBER_JSON_RECORD_FUNCTIONS(, CGInitModel, userID, time, operateType, language, gamePackage)

CGInitModel::CGInitModel(int type, int languageCode) : CGBase("/d/init/template") {
    operateType = type;
    language = languageCode;
}

CGInitModel::CGInitModel(int languageCode, std::string package) : CGBase("/d/init/template") {
    operateType = 0;
    language = languageCode;
    gamePackage = std::move(package);
}

std::string CGInitModel::ToJson() const {
    return engine::Json::ToJson(*this);
}

}  // namespace RedPacketCumulative
