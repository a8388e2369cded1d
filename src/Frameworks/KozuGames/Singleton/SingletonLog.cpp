/*
 * Words the messages of the singleton component templates, which pass in only the class name.
 * SingletonComponent reports creation and its failure, in every build; SimplenessMonoSingle
 * reports duplicates and use after quitting, in development builds only.
 */
#include "Frameworks/KozuGames/Singleton/SingletonLog.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/Common/DevelopmentBuild.h"

namespace KozuGames::Singleton {

void SingletonLog::Creating(const std::string& shortName) {
    engine::Debug::Log("Create singleton object: " + shortName);
}

void SingletonLog::CreateFailed(const std::string& shortName) {
    engine::Debug::LogWarning("Can't find singleton object: " + shortName);
    engine::Debug::LogError("Can't create singleton object: " + shortName);
}

// Instance calls this on each access after quitting, so the message can repeat during shut-down.
void SingletonLog::UsedAfterQuit(const std::string& fullName) {
    if (frameworks::DevelopmentBuild::Enabled()) {
        engine::Debug::LogWarning("[Singleton] " + fullName +
                                  " already destroyed on application quit. Won't create again - "
                                  "returning null.");
    }
}

void SingletonLog::MoreThanOne(const std::string& shortName) {
    if (frameworks::DevelopmentBuild::Enabled())
        engine::Debug::LogWarning("[Singleton] " + shortName +
                                  " should never be more than 1 in scene!");
}

}  // namespace KozuGames::Singleton
