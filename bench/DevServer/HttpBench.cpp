// Loopback throughput and tail latency of the local reward server beside a bare cpp-httplib
// endpoint with the same server settings: several client threads on kept-alive connections,
// each sending a fixed number of requests. The reward server's requests are real sealed
// messages (a counted merge: one SQLite transaction each), sealed and unsealed by the client.
//   bench_devserver_http [--clients 8,32] [--requests M] [--memory] [--slow N]
// Each client count is measured against both servers in the same run. --memory keeps the
// database in memory, to tell storage cost from the rest; --slow keeps N abusive sockets open
// against the reward server meanwhile (half drip a request head, half sit idle; reopened
// when the server closes them), from other loopback addresses than the honest clients.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DevServer/Server.h"
#include "SealedTestClient.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kKey[] = "00112233445566778899AABBCCDDEEFF";

// Latencies are in microseconds. The zero defaults are what Measure returns for the rates when no
// request was recorded; failures are summed before that early return, so they survive it.
struct Result {
    double requestsPerSecond = 0;
    double p50Us = 0;
    double p99Us = 0;
    int failures = 0;
};

// Runs `clients` threads; `run(client, latencies)` sends the requests and records each one.
template <typename PerClient>
Result Measure(int clients, PerClient perClient) {
    // One latency list and one failure counter per client, sized before the first thread starts:
    // each thread writes only its own elements, so no lock is needed and no reference is lost to a
    // growing vector.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<int> failures(static_cast<size_t>(clients), 0);
    std::vector<std::thread> threads;
    auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        // c is captured by value because the loop changes it while earlier threads already run.
        // The rest is captured by reference, which holds because the joins below come before those
        // locals go out of scope.
        threads.emplace_back([&, c] {
            perClient(c, latencies[static_cast<size_t>(c)], failures[static_cast<size_t>(c)]);
        });
    }
    for (auto& t : threads)
        t.join();
    // Wall time from before the first thread starts to after the last join, so it includes thread
    // creation and whatever perClient sets up before its first request.
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    Result result;
    for (size_t c = 0; c < latencies.size(); ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        result.failures += failures[c];
    }
    std::sort(all.begin(), all.end());
    if (all.empty())
        return result;
    // Failed requests count too, since callers record a latency whatever the outcome: 8 clients
    // with 2000 requests give 16000 samples, and 2 seconds would make that 8000 req/s.
    result.requestsPerSecond = static_cast<double>(all.size()) / seconds;
    result.p50Us = all[all.size() / 2];
    // With 16000 sorted samples p50 is element 8000 and p99 element 15840; with a single sample
    // both are element 0.
    result.p99Us = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return result;
}

template <typename Fn>
double TimedUs(Fn fn) {
    auto t0 = Clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

Result BareEndpoint(int clients, int requests, int workers) {
    httplib::Server http;
    http.new_task_queue = [workers] {
        return new httplib::ThreadPool(static_cast<size_t>(workers));
    };
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(1000);
    // The library listens with a backlog of 5: clients connecting at once would wait for SYN
    // retransmits and skew the figures, so widen it as the reward server does.
    int listenSocket = -1;
    http.set_socket_options([&listenSocket](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listenSocket = sock;
    });
    http.Post("/d/game/process", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("servertimestamp", "1700000000123");
        res.set_content(req.body, "application/octet-stream");
    });
    int port = http.bind_to_any_port("127.0.0.1");
    if (listenSocket >= 0)
        ::listen(listenSocket, SOMAXCONN);
    std::thread loop([&] { http.listen_after_bind(); });
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A body of the size of a sealed counted-merge message.
    std::string body(64, 'A');
    Result result = Measure(clients, [&](int, std::vector<double>& lat, int& failed) {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        httplib::Headers headers = {{"gamePackage", "com.number.bench"},
                                    {"deviceudid", "bench"},
                                    {"apiver", "2.0"},
                                    {"timestamp", "1700000000123"}};
        for (int r = 0; r < requests; ++r) {
            lat.push_back(TimedUs([&] {
                auto res =
                    client.Post("/d/game/process", headers, body, "application/octet-stream");
                if (!res || res->status != 200)
                    ++failed;
            }));
        }
    });
    http.stop();
    loop.join();
    return result;
}

// Abusive sockets from 127.0.0.2-5 kept open for as long as the object lives.
class SlowSockets {
  public:
    SlowSockets(int count, int port) : port_(port), fds_(static_cast<size_t>(count), -1) {
        if (count > 0)
            thread_ = std::thread([this] { Run(); });
    }
    ~SlowSockets() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        for (int fd : fds_) {
            if (fd >= 0)
                ::close(fd);
        }
    }

  private:
    int Open(size_t i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        std::string source = "127.0.0." + std::to_string(2 + i % 4);
        inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port_));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    void Run() {
        const std::string head = "POST /d/login HTTP/1.1\r\nHost: x\r\ntimestamp: 1\r\n";
        for (size_t tick = 0; !done_; ++tick) {
            for (size_t i = 0; i < fds_.size(); ++i) {
                if (fds_[i] < 0)
                    fds_[i] = Open(i);
                if (fds_[i] < 0 || i % 2 == 1)
                    continue;  // odd sockets sit idle
                char byte = head[tick % head.size()];
                if (::send(fds_[i], &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
                    ::close(fds_[i]);
                    fds_[i] = -1;
                }
            }
            // An idle socket the server closed shows up as readable with nothing to read.
            for (size_t i = 1; i < fds_.size(); i += 2) {
                char buffer[512];
                if (fds_[i] >= 0 && ::recv(fds_[i], buffer, sizeof buffer, MSG_DONTWAIT) == 0) {
                    ::close(fds_[i]);
                    fds_[i] = -1;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    int port_;
    std::vector<int> fds_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

Result RewardServer(int clients, int requests, int workers, const std::string& dataDir,
                    int slowSockets) {
    devserver::ServerOptions options;
    options.dataDir = dataDir;
    options.secretKey = kKey;
    options.workerThreads = workers;
    // Every check runs, but at rates no benchmark client reaches: merges flat out from one
    // address would otherwise be refused after the first burst, and so would the 11th player.
    options.limits.mergeIntervalMs = 1;
    options.limits.mergeBurst = 1 << 30;
    options.limits.processStepsPerDay = INT_MAX;
    options.limits.messagesPerAddressPerMinute = options.limits.messageAddressBurst = INT_MAX;
    options.limits.messagesPerPlayerPerMinute = options.limits.messagePlayerBurst = INT_MAX;
    options.limits.newPlayersPerAddressPerHour = INT_MAX;
    devserver::Server server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
        std::exit(1);
    }
    std::vector<std::unique_ptr<devserver::testing::SealedTestClient>> players;
    for (int c = 0; c < clients; ++c) {
        players.push_back(std::make_unique<devserver::testing::SealedTestClient>(
            "127.0.0.1", server.port(), kKey, "bench-device-" + std::to_string(c)));
        if (!players.back()->Login().Ok()) {
            std::fprintf(stderr, "login failed\n");
            std::exit(1);
        }
    }
    SlowSockets slow(slowSockets, server.port());
    if (slowSockets > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let them connect
    const devserver::testing::Json fields = {{"operateType", 2}};
    Result result = Measure(clients, [&](int c, std::vector<double>& lat, int& failed) {
        auto& client = *players[static_cast<size_t>(c)];
        for (int r = 0; r < requests; ++r) {
            lat.push_back(TimedUs([&] {
                if (!client.Send("/d/game/process", fields).Ok())
                    ++failed;
            }));
        }
    });
    auto totals = server.Totals();
    if (totals.ledgerMelon != totals.balanceMelon)
        ++result.failures;
    players.clear();
    server.Stop();
    return result;
}

int ArgInt(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == name)
            return std::max(0, std::atoi(argv[i + 1]));
    }
    return fallback;
}

std::vector<int> ArgList(int argc, char** argv, const char* name, std::vector<int> fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) != name)
            continue;
        std::vector<int> values;
        std::string text = argv[i + 1];
        for (size_t at = 0; at < text.size();) {
            size_t comma = text.find(',', at);
            values.push_back(std::max(1, std::atoi(text.substr(at, comma - at).c_str())));
            at = comma == std::string::npos ? text.size() : comma + 1;
        }
        return values;
    }
    return fallback;
}

bool HasFlag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == name)
            return true;
    }
    return false;
}

void Print(const char* name, const Result& r) {
    std::printf("  %-14s %10.0f req/s   p50 %8.1f us   p99 %8.1f us   failures %d\n", name,
                r.requestsPerSecond, r.p50Us, r.p99Us, r.failures);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> clientCounts = ArgList(argc, argv, "--clients", {8, 32});
    int requests = std::max(1, ArgInt(argc, argv, "--requests", 2000));
    int slow = ArgInt(argc, argv, "--slow", 0);
    bool inMemory = HasFlag(argc, argv, "--memory");
    int failures = 0;
    for (int clients : clientCounts) {
        int workers = std::max(clients, 8);
        auto dataDir = std::filesystem::temp_directory_path() /
                       ("bench-devserver-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::printf("%d clients x %d requests, kept-alive connections, %d server threads%s\n",
                    clients, requests, workers,
                    slow > 0 ? (", " + std::to_string(slow) + " slow sockets").c_str() : "");
        Result bare = BareEndpoint(clients, requests, workers);
        Result reward =
            RewardServer(clients, requests, workers, inMemory ? "" : dataDir.string(), slow);
        std::filesystem::remove_all(dataDir);
        Print("bare httplib", bare);
        Print("reward server", reward);
        std::printf("  throughput %.2f x bare (goal >= 0.5), p99 %.2f x bare (goal <= 2)\n",
                    reward.requestsPerSecond / bare.requestsPerSecond, reward.p99Us / bare.p99Us);
        failures += bare.failures + reward.failures;
    }
    return failures == 0 ? 0 : 1;
}
