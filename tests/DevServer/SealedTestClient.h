// A small client of the local reward server for tests and benchmarks: builds a request body
// (userID, time, then the message's own fields), seals it, posts it with the game's headers
// over a kept-alive connection (or straight into a handler, without sockets) and unseals the
// reply.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "DevServer/HttpExchange.h"
#include "RedPacketCumulative/Network/MessageSeal.h"

namespace devserver::testing {

using Json = nlohmann::ordered_json;

inline int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct SealedReply {
    int status = 0;     // 0: no HTTP answer at all
    std::string text;   // the unsealed reply, or the refusal text
    bool tips = false;  // a "TIPS" reply
    Json json;          // the parsed reply when it is a record
    bool Ok() const { return status == 200 && !tips; }
};

class SealedTestClient {
  public:
    SealedTestClient(const std::string& host, int port, std::string secretKey,
                     std::string deviceUdid, std::string gamePackage = "com.number.test",
                     std::function<int64_t()> clock = SystemNowMs)
        : http_(std::make_unique<httplib::Client>(host, port)),
          key_(std::move(secretKey)),
          deviceUdid_(std::move(deviceUdid)),
          gamePackage_(std::move(gamePackage)),
          clock_(std::move(clock)) {
        http_->set_keep_alive(true);
        http_->set_tcp_nodelay(true);
        http_->set_connection_timeout(5);
        http_->set_read_timeout(10);
    }

    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Requests go to `handler` as if they came from `remoteAddress`; no sockets.
    SealedTestClient(Handler handler, std::string remoteAddress, std::string secretKey,
                     std::string deviceUdid, std::string gamePackage,
                     std::function<int64_t()> clock)
        : handler_(std::move(handler)),
          remoteAddress_(std::move(remoteAddress)),
          key_(std::move(secretKey)),
          deviceUdid_(std::move(deviceUdid)),
          gamePackage_(std::move(gamePackage)),
          clock_(std::move(clock)) {}

    int64_t userId = 0;

    // A time for the next request, never the same as the one before, so that two equal
    // requests in one millisecond are not taken for a replay.
    int64_t NextTime() {
        int64_t now = clock_();
        if (now <= lastTime_)
            now = lastTime_ + 1;
        lastTime_ = now;
        return now;
    }

    std::string Body(int64_t time, const Json& fields) const {
        Json body;
        body["userID"] = userId;
        body["time"] = time;
        for (const auto& [name, value] : fields.items())
            body[name] = value;
        return body.dump();
    }

    // Posts a message of the catalogue ("/d/..."; the client adds the double slash).
    SealedReply Send(std::string_view path, const Json& fields = Json::object()) {
        int64_t time = NextTime();
        std::string timestamp = std::to_string(time);
        return PostSealed(
            path, timestamp,
            RedPacketCumulative::MessageSeal::Seal(Body(time, fields), key_, timestamp));
    }

    SealedReply PostSealed(std::string_view path, const std::string& timestamp,
                           const std::string& sealedBody) {
        httplib::Headers headers = {{"gamePackage", gamePackage_},
                                    {"deviceudid", deviceUdid_},
                                    {"apiver", "2.0"},
                                    {"timestamp", timestamp}};
        return PostRaw("/" + std::string(path), headers, sealedBody);
    }

    SealedReply PostRaw(const std::string& target, const httplib::Headers& headers,
                        const std::string& body) {
        SealedReply reply;
        std::string replyBody, serverTimestamp;
        if (handler_) {
            HttpRequest request{"POST", target, "", {}, body, remoteAddress_};
            for (const auto& [name, value] : headers)
                request.headers.emplace_back(name, value);
            HttpResponse response = handler_(request);
            reply.status = response.status;
            replyBody = std::move(response.body);
            if (const std::string* stamp = FindHeader(response.headers, "servertimestamp"))
                serverTimestamp = *stamp;
        } else {
            auto result = http_->Post(target.c_str(), headers, body, "application/octet-stream");
            if (!result) {
                reply.text = "no answer: " + httplib::to_string(result.error());
                return reply;
            }
            reply.status = result->status;
            replyBody = result->body;
            serverTimestamp = result->get_header_value("servertimestamp");
        }
        if (reply.status != 200) {
            reply.text = replyBody;
            return reply;
        }
        auto unsealed = RedPacketCumulative::MessageSeal::Unseal(replyBody, key_, serverTimestamp);
        if (!unsealed.ok) {
            reply.status = -1;
            reply.text = "reply does not unseal: " + unsealed.error;
            return reply;
        }
        reply.text = unsealed.payload;
        if (reply.text.find("TIPS") != std::string::npos) {
            reply.tips = true;
        } else if (!reply.text.empty()) {
            reply.json = Json::parse(reply.text, nullptr, false);
        }
        return reply;
    }

    SealedReply Login(int language = 0) {
        Json fields = {{"device", "android"},
                       {"deviceidfa", "idfa-" + deviceUdid_},
                       {"appversion", "1.0.0"},
                       {"deviceudid", deviceUdid_},
                       {"gamePackage", gamePackage_},
                       {"realGamePackage", "com.number.game"},
                       {"language", language},
                       {"oldUserId", 0},
                       {"channelId", "test"},
                       {"IMEI", ""},
                       {"OAID", ""},
                       {"Android_id", "android-" + deviceUdid_},
                       {"InstallReferrer", ""}};
        SealedReply reply = Send("/d/login", fields);
        if (reply.Ok() && reply.json.is_object())
            userId = reply.json.value("id", int64_t{0});
        return reply;
    }

    const std::string& deviceUdid() const { return deviceUdid_; }

  private:
    std::unique_ptr<httplib::Client> http_;
    Handler handler_;
    std::string remoteAddress_;
    std::string key_;
    std::string deviceUdid_;
    std::string gamePackage_;
    std::function<int64_t()> clock_;
    int64_t lastTime_ = 0;
};

}  // namespace devserver::testing
