#include "Frameworks/KozuGames/Config/ConfigEnvironment.h"

#include <chrono>

#include "Engine/Storage/PlayerPrefs.h"

namespace KozuGames::Config {

std::string ConfigEnvironment::DownloadVersion() {
    return "1.0.0";
}

int64_t ConfigEnvironment::CurrentTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ConfigEnvironment::GetUserLabel() {
    return engine::PlayerPrefs::GetString("userLabel");
}

void ConfigEnvironment::SetUserLabel(const std::string& label) {
    engine::PlayerPrefs::SetString("userLabel", label);
}

}  // namespace KozuGames::Config
