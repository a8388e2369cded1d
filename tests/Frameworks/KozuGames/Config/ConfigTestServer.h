// A loopback configuration server for the loader tests, and a scene fixture whose frames
// let every HTTP request finish before the next frame, so a download takes exactly one
// frame of game time however long it takes on the wire.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "../../../Engine/Core/SceneFixture.h"
#include "../../../Engine/Net/TestServers.h"
#include "Engine/Net/HttpClient.h"

namespace KozuGames::Config::test {

class ConfigServer {
  public:
    ConfigServer() : server_(std::make_unique<httplib::Server>()) {
        // Any document under /config/, as the local backend serves it.
        server_.server().Get(R"(/config/.*)",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 ++hits_;
                                 // No idle keep-alive connection: the server then stops at once.
                                 response.set_header("Connection", "close");
                                 std::lock_guard lock(mutex_);
                                 lastQuery_ = request.params;
                                 lastPath_ = request.path;
                                 if (up_)
                                     response.set_content(document_, "application/json");
                                 else
                                     response.status = 500;
                             });
        server_.Start();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    std::string Url() const { return Base() + "/config/GameConfig?version={0}&t={1}"; }

    void Serve(std::string document) {
        std::lock_guard lock(mutex_);
        document_ = std::move(document);
        up_ = true;
    }
    void Fail() {
        std::lock_guard lock(mutex_);
        up_ = false;
    }
    int hits() const { return hits_; }
    std::string LastPath() const {
        std::lock_guard lock(mutex_);
        return lastPath_;
    }
    std::string LastParam(const std::string& name) const {
        std::lock_guard lock(mutex_);
        auto it = lastQuery_.find(name);
        return it == lastQuery_.end() ? std::string() : it->second;
    }

  private:
    engine::test::LoopbackServer server_;
    mutable std::mutex mutex_;
    std::string document_;
    bool up_ = false;
    httplib::Params lastQuery_;
    std::string lastPath_;
    std::atomic<int> hits_{0};
};

class ConfigSceneFixture : public engine::SceneFixture {
  protected:
    static constexpr double kFrameSeconds = 0.05;

    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::HttpClient::Main().WaitAll(20);
            Frames(1, kFrameSeconds);
        }
    }
};

}  // namespace KozuGames::Config::test
