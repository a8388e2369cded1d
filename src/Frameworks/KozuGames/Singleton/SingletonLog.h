// The log lines of the singleton holders, kept out of the templates.
#pragma once

#include <string>

namespace KozuGames::Singleton {

class SingletonLog {
  public:
    static void Creating(const std::string& shortName);
    static void CreateFailed(const std::string& shortName);
    // Development builds only.
    static void UsedAfterQuit(const std::string& fullName);
    static void MoreThanOne(const std::string& shortName);
};

}  // namespace KozuGames::Singleton
