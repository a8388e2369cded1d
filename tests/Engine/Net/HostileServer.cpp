/*
 * Serves loopback connections from one background thread that polls the listening socket and its
 * clients together and keeps a little state for each client. The constructor binds, learns the
 * port and starts the thread; the destructor raises the stop flag, joins and only then closes the
 * listening socket. A client is read until its request head is complete and then gets the reply
 * its mode calls for; Trickle and Endless go on sending in later rounds.
 */
#include "HostileServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace engine::test {

namespace {

using Clock = std::chrono::steady_clock;

struct Client {
    int fd = -1;
    std::string request;
    bool answered = false;  // the response head (or the whole page) went out
    // Used in Trickle mode only: the earliest time at which the next body byte may go out.
    Clock::time_point nextByte{};
};

constexpr const char* kPortalPage =
    "<!DOCTYPE html>\n<html><head><title>Sign in to the Wi-Fi</title></head>\n"
    "<body><form action=\"/login\"><input name=\"room\"><button>Connect</button></form>"
    "</body></html>\n";

// send may take only part of the bytes, so the loop goes on from the offset reached. MSG_NOSIGNAL
// turns a write to a closed peer into an error return instead of a SIGPIPE that would end the test
// process.
bool SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

const char* HostileServer::Name(Mode mode) {
    switch (mode) {
        case Mode::Hang:
            return "hang";
        case Mode::Trickle:
            return "trickle";
        case Mode::Portal:
            return "portal";
        case Mode::Endless:
            return "endless";
    }
    return "?";
}

HostileServer::HostileServer(Mode mode) : mode_(mode) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        throw std::runtime_error("HostileServer: no socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays zero, which makes bind pick a free one; getsockname then writes the chosen
    // port into the same struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("HostileServer: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Run uses the listening socket at once, and a constructor that throws
    // earlier has no thread to join.
    thread_ = std::thread([this] { Run(); });
}

HostileServer::~HostileServer() {
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

void HostileServer::Run() {
    std::vector<Client> clients;
    const std::string endlessChunk(64 * 1024, 'x');
    while (!stop_) {
        // Rebuilt every round: entry 0 is the listening socket and client i sits at entry i + 1.
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
        for (const Client& client : clients) {
            short events = POLLIN;
            // Asked for in this mode only: an idle socket is nearly always writable, so poll would
            // return at once and the loop would spin.
            if (client.answered && mode_ == Mode::Endless)
                events |= POLLOUT;
            fds.push_back({client.fd, events, 0});
        }
        ::poll(fds.data(), fds.size(), 20);
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                ++connections_;
                clients.push_back({fd, {}, false, {}});
            }
        }
        const auto now = Clock::now();
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& client = clients[i];
            // A client accepted in this round has no poll entry yet. With two clients polled there
            // are 3 entries, so the new client at index 2 fails 3 < 3 and gets no events until the
            // next round.
            const short revents = i + 1 < fds.size() ? fds[i + 1].revents : 0;
            bool closed = false;
            if (revents & POLLIN) {
                char buffer[4096];
                const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n <= 0)
                    closed = true;
                else
                    client.request.append(buffer, static_cast<size_t>(n));
            }
            if (revents & (POLLERR | POLLHUP))
                closed = true;
            // The head may arrive in several pieces, so the search covers everything received so
            // far.
            const bool headComplete = client.request.find("\r\n\r\n") != std::string::npos;
            if (!closed && headComplete && !client.answered) {
                // Set in Hang mode too, although nothing is sent, so the switch runs once per
                // connection.
                client.answered = true;
                switch (mode_) {
                    case Mode::Hang:
                        break;
                    case Mode::Trickle:
                        closed = !SendAll(client.fd,
                                          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                          "Content-Length: 100000\r\n\r\n");
                        // Due at once, so the first body byte leaves in this same round. At one
                        // byte a second the promised 100000 bytes would take more than 27 hours.
                        client.nextByte = now;
                        break;
                    case Mode::Portal:
                        closed = !SendAll(client.fd,
                                          "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                          "Connection: close\r\nContent-Length: " +
                                              std::to_string(std::string(kPortalPage).size()) +
                                              "\r\n\r\n" + kPortalPage);
                        break;
                    case Mode::Endless:
                        // Without a Content-Length the body lasts until the connection closes,
                        // which the server does not do by itself while it runs.
                        closed = !SendAll(client.fd,
                                          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                          "Connection: close\r\n\r\n[");
                        break;
                }
            }
            if (!closed && client.answered && mode_ == Mode::Trickle && now >= client.nextByte) {
                closed = !SendAll(client.fd, "{");
                client.nextByte = now + std::chrono::seconds(1);
            }
            if (!closed && client.answered && mode_ == Mode::Endless && (revents & POLLOUT)) {
                const ssize_t n = ::send(client.fd, endlessChunk.data(), endlessChunk.size(),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                // A full send buffer is no failure; the client is tried again when poll reports it
                // writable.
                closed = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
            }
            if (closed) {
                ::close(client.fd);
                clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
                break;  // fds no longer line up with clients; the next round polls again
            }
        }
    }
    for (const Client& client : clients)
        ::close(client.fd);
}

}  // namespace engine::test
