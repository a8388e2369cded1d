// The servers the game talks to, as --backend chooses: the local reward, configuration
// and report server started in this process on a free loopback port ("embedded"), an
// outside server ("http(s)://..."), or none ("off": every download fails and the game
// runs on its packaged copies).
#pragma once

#include <memory>
#include <string>

namespace devserver {
class Server;
}

namespace app {

class Backend {
  public:
    Backend();
    ~Backend();

    // False (with the reason logged) when the embedded server cannot start.
    // `attributionNetwork` is what the embedded server's attribution answers (empty: its
    // default).
    bool Start(const std::string& mode, const std::string& dataDir, const std::string& assetsDir,
               const std::string& attributionNetwork = {});
    void Stop();

    // "http://127.0.0.1:<port>", the outside URL, or empty for off.
    const std::string& baseUrl() const { return baseUrl_; }
    devserver::Server* embedded() { return server_.get(); }

  private:
    std::unique_ptr<devserver::Server> server_;
    std::string baseUrl_;
};

}  // namespace app
