// Evaluates the conditions of the remote configuration (when to start attribution by
// hand, when to send value events, whether an install counts as organic): small Lua
// expressions over named values, run in a sandbox (see LuaSandbox.h).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Frameworks/KozuGames/eval/LuaSandbox.h"

namespace KozuGames::eval {

class EvalUtils {
  public:
    // True when the expression gives the boolean true or a number other than 0; nil,
    // false, 0, strings and other values give false. Any failure (a syntax error, an
    // empty expression, arithmetic on an unknown name, a sandbox limit) gives false,
    // tracks "EvalExpression2Error" with {"error": text} once and logs
    // "EvalExpression2Error==" + text.
    // e.g. EvalExpression2("times >= 3 and contribution > 0.5", {{"times", 3},
    //                                                          {"contribution", 0.7}})
    static bool EvalExpression2(std::string_view expression, const EvalValues& values);

    using ErrorTracker = std::function<void(const std::string& eventName,
                                            const std::map<std::string, std::string>& parameters)>;
    // Where failures are tracked; the tracking hub installs its trackEvent here at
    // start-up. Until then (or after an empty tracker) failures are only logged.
    static void SetErrorTracker(ErrorTracker tracker);
};

}  // namespace KozuGames::eval
