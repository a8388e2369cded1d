/*
 * Forwards to GameUtils, so both namespaces capitalise text by the same routine.
 */
#include "Frameworks/BuildTools/Config/Utils.h"

#include "Frameworks/KozuGames/Utils/GameUtils.h"

namespace BuildTools {

std::string Utils::Capitialize(std::string_view text) {
    return KozuGames::Utils::GameUtils::Capitialize(text);
}

}  // namespace BuildTools
