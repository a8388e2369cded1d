/*
 * Settles which base URL the game uses and publishes it as the "backend" placeholder. Start either
 * runs a server in this process or takes the given URL, and Stop undoes both the server and the
 * placeholders.
 */
#include "App/Backend.h"

#include "DevServer/Server.h"
#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"

namespace app {

// Defined here, where Server is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
Backend::Backend() = default;
Backend::~Backend() {
    Stop();
}

bool Backend::Start(const std::string& mode, const std::string& dataDir,
                    const std::string& assetsDir, const std::string& attributionNetwork) {
    if (mode == "off") {
        engine::Debug::Log("Backend off: the packaged configuration is used");
        return true;
    }
    if (mode == "embedded") {
        devserver::ServerOptions options;
        options.dataDir = dataDir;
        options.assetsDir = assetsDir;
        options.workerThreads = 2;  // one player: a couple of threads is plenty
        options.attributionNetwork = attributionNetwork;
        server_ = std::make_unique<devserver::Server>(options);
        std::string error;
        if (!server_->Start(&error)) {
            engine::Debug::LogError("The local backend did not start: " + error);
            server_.reset();
            return false;
        }
        // Read only after a successful start, since the port is not settled before.
        baseUrl_ = server_->BaseUrl();
    } else {
        baseUrl_ = mode;
        while (!baseUrl_.empty() && baseUrl_.back() == '/')
            baseUrl_.pop_back();
    }
    // The configuration document and the settings address the backend through this.
    KozuGames::Config::ConfigPlaceholders::Set("backend", baseUrl_);
    engine::Debug::Log("Backend: " + baseUrl_);
    return true;
}

void Backend::Stop() {
    if (server_)
        server_->Stop();
    server_.reset();
    KozuGames::Config::ConfigPlaceholders::Clear();
}

}  // namespace app
