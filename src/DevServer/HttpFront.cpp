/*
 * Runs an HTTP connection front on one epoll set shared by several worker threads. Each descriptor
 * is armed for one event at a time, so the worker that receives the event has the connection to
 * itself until it arms or closes it. Serve is the path through the code: read, parse, call the
 * handler, queue the reply, send, then arm for reading or writing, or close. A reaper thread
 * shares only the phase, deadline and expired flag of a connection, and shuts the socket of an
 * overdue one so that a worker closes it. Start creates the descriptors before the threads, and
 * Stop joins the threads before it closes what they use.
 */
#include "DevServer/HttpFront.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "DevServer/HttpRequestReader.h"

namespace devserver {

namespace {

// Steady time, so that a change of the system clock neither expires connections nor extends their
// deadlines.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 417:
            return "Expectation Failed";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        // A handler may return a status outside this list; the reply still needs a reason text, so
        // a neutral word stands in.
        default:
            return "Status";
    }
}

// Builds the whole reply as one string. Content-Length is taken from the body even when headOnly
// leaves the body out, so a HEAD reply announces the size that GET would send. Content-Type,
// Content-Length and Connection are written here, so a handler that also put them in
// response.headers would send them twice.
std::string Serialize(const HttpResponse& response, bool keepAlive, bool headOnly) {
    std::string out;
    out.reserve(160 + response.body.size());
    out += "HTTP/1.1 ";
    out += std::to_string(response.status);
    out += ' ';
    out += Reason(response.status);
    out += "\r\nContent-Type: ";
    out += response.contentType;
    out += "\r\nContent-Length: ";
    out += std::to_string(response.body.size());
    out += "\r\n";
    for (const auto& [name, value] : response.headers) {
        out += name;
        out += ": ";
        out += value;
        out += "\r\n";
    }
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!headOnly)
        out += response.body;
    return out;
}

// The numeric address without the port, so that all connections from one client share a key in
// perAddress. A family other than IPv4 or IPv6 gives an empty string.
std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    }
    return text;
}

// Busy means a worker holds the connection, and the reaper leaves it alone; in Reading and Writing
// it waits in epoll and its deadline counts.
enum class Phase { Busy, Reading, Writing };

// State of one client socket. It is created by AcceptPending, owned by the registry and destroyed
// in Close or Stop; epoll carries only a raw pointer to it.
struct Connection {
    Connection(int socket, std::string peer, HttpReadLimits limits)
        : fd(socket), address(std::move(peer)), reader(limits) {}

    const int fd;
    const std::string address;

    // Shared with the reaper.
    std::mutex mutex;
    // Starts as Busy because the connection is in the registry before it is first armed; with
    // deadlineMs still 0, any other phase would let the reaper expire it at once.
    Phase phase = Phase::Busy;
    int64_t deadlineMs = 0;
    bool expired = false;

    // Only the worker that holds the connection touches these.
    HttpRequestReader reader;
    // Zero means not yet reached. ArmRead fills in these two times once per request, and Serve
    // resets them when it takes the request.
    int64_t requestStartMs = 0;
    int64_t headDoneMs = 0;
    std::string out;
    // Bytes of `out` already sent; Flush resumes here after a partial send.
    size_t outSent = 0;
    bool closeAfterWrite = false;
};

}  // namespace

// Everything the threads share. Where two locks are needed, registryMutex is taken before a
// connection's mutex, as in ReaperLoop; taking them the other way round could deadlock.
struct HttpFront::Impl {
    Impl(Handler h, ConnectionLimits l, int threads, size_t maxBodyBytes)
        : handler(std::move(h)), limits(l), workerCount(std::max(1, threads)) {
        readLimits.maxHeadBytes = limits.maxHeadBytes;
        readLimits.maxHeaders = limits.maxHeaders;
        readLimits.maxBodyBytes = maxBodyBytes;
    }

    Handler handler;
    ConnectionLimits limits;
    HttpReadLimits readLimits;
    int workerCount;

    // -1 means not open. An epollFd of 0 or more also marks the front as started, which Start and
    // Stop test.
    int listenFd = -1;
    int epollFd = -1;
    int stopFd = -1;
    int port = 0;
    // Tags of the two descriptors in the epoll set that are not connections.
    char listenTag = 0;
    char stopTag = 0;

    std::vector<std::thread> workers;
    std::thread reaper;
    std::atomic<bool> stopping{false};
    std::mutex reaperMutex;
    std::condition_variable reaperWake;

    std::mutex registryMutex;
    // Keyed by the raw pointer that epoll hands back, so Close can find and destroy the owner from
    // that pointer alone.
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections;
    std::unordered_map<std::string, int> perAddress;

    std::atomic<int64_t> accepted{0};
    std::atomic<int64_t> refused{0};
    std::atomic<int64_t> timedOut{0};

    // Tries each address the name resolves to and keeps the first that can be bound and listened
    // on. On failure it reports the error of the last attempt.
    bool Listen(const std::string& address, int wantedPort, std::string* error) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        std::string service = std::to_string(wantedPort);
        std::string where = address + ":" + service;
        if (int rc = getaddrinfo(address.c_str(), service.c_str(), &hints, &found); rc != 0) {
            if (error)
                *error = "cannot bind to " + where + ": " + gai_strerror(rc);
            return false;
        }
        int lastErrno = 0;
        for (addrinfo* ai = found; ai; ai = ai->ai_next) {
            int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                              ai->ai_protocol);
            if (fd < 0) {
                lastErrno = errno;
                continue;
            }
            // SO_REUSEADDR only, so that a second server on the same port fails instead of
            // sharing it.
            int yes = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (::bind(fd, ai->ai_addr, ai->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
                listenFd = fd;
                break;
            }
            lastErrno = errno;
            ::close(fd);
        }
        freeaddrinfo(found);
        if (listenFd < 0) {
            if (error)
                *error = "cannot bind to " + where + ": " + std::strerror(lastErrno);
            return false;
        }
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&bound), &length);
        // Asks the socket rather than trusting wantedPort, since port 0 lets the kernel choose the
        // number.
        port = bound.ss_family == AF_INET6
                   ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                   : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
        return true;
    }

    // One-shot arming: after one event the descriptor stays silent until it is armed again, so two
    // workers never get the same connection. Arming again also reports readiness that already
    // exists, so data that arrived in the meantime is not missed.
    void Arm(int fd, void* tag, uint32_t events, int op = EPOLL_CTL_MOD) {
        epoll_event ev{};
        ev.events = events | EPOLLONESHOT;
        ev.data.ptr = tag;
        ::epoll_ctl(epollFd, op, fd, &ev);
    }

    // Picks the deadline from how far the request has come: idle, head or body. The head and body
    // deadlines run from a fixed start, so sending slowly does not extend them. With a head
    // deadline of 5000 ms, a request first seen at 1000 must have its head by 6000, even if more
    // bytes arrive at 3000.
    void ArmRead(Connection* c, int op = EPOLL_CTL_MOD) {
        int64_t now = SteadyMs();
        int64_t deadline;
        if (!c->reader.Started()) {
            c->requestStartMs = 0;
            deadline = now + limits.keepAliveIdleMs;
        } else if (!c->reader.HeadComplete()) {
            if (c->requestStartMs == 0)
                c->requestStartMs = now;
            deadline = c->requestStartMs + limits.headerDeadlineMs;
        } else {
            if (c->headDoneMs == 0)
                c->headDoneMs = now;
            deadline = c->headDoneMs + limits.bodyDeadlineMs;
        }
        {
            // Phase and deadline are set before arming, because an event may reach another worker
            // at once and that worker must find them in place.
            std::lock_guard lock(c->mutex);
            c->phase = Phase::Reading;
            c->deadlineMs = deadline;
        }
        // From here on another worker may serve and even destroy the connection, so `c` must not
        // be touched after this call.
        Arm(c->fd, c, EPOLLIN | EPOLLRDHUP, op);
    }

    // Waits until the socket takes more of `out`. The deadline starts afresh at each arming, so it
    // limits the wait for the next progress, not the time for the whole reply. As with ArmRead,
    // the caller must be done with `c`.
    void ArmWrite(Connection* c) {
        {
            std::lock_guard lock(c->mutex);
            c->phase = Phase::Writing;
            c->deadlineMs = SteadyMs() + limits.writeDeadlineMs;
        }
        Arm(c->fd, c, EPOLLOUT);
    }

    // Ends the connection and destroys `c`; callers return straight after it. Only the worker that
    // holds the connection may call it.
    void Close(Connection* c) {
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c->fd, nullptr);
        // The descriptor is closed and the entry removed under one lock. The reaper holds the same
        // lock while it walks the connections, so it cannot shut a descriptor number that the
        // kernel has already given to a new socket.
        std::lock_guard lock(registryMutex);
        ::close(c->fd);
        auto it = perAddress.find(c->address);
        // Addresses with no open connection are dropped, so the map grows with current clients and
        // not with past ones.
        if (it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
        connections.erase(c);
    }

    // Takes at most 64 connections per event, so that one worker does not stay here during a
    // flood; the worker loop then arms the listener again, and what is left in the backlog raises
    // a new event.
    void AcceptPending() {
        for (int i = 0; i < 64; ++i) {
            sockaddr_storage peer{};
            socklen_t length = sizeof peer;
            int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &length,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // Out of descriptors: leave the backlog for a moment instead of spinning.
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return;
            }
            std::string address = AddressText(peer);
            Connection* c = nullptr;
            {
                // Both caps are checked and the connection counted under one lock, since another
                // worker may be closing connections at the same time.
                std::lock_guard lock(registryMutex);
                auto it = perAddress.find(address);
                int fromAddress = it == perAddress.end() ? 0 : it->second;
                if (static_cast<int>(connections.size()) < limits.maxConnections &&
                    fromAddress < limits.maxConnectionsPerAddress) {
                    auto owned = std::make_unique<Connection>(fd, address, readLimits);
                    c = owned.get();
                    connections.emplace(c, std::move(owned));
                    ++perAddress[address];
                }
            }
            // Over a cap: one attempt to send a ready-made 503 without waiting, then close. The
            // socket never enters the registry or the epoll set.
            if (!c) {
                ++refused;
                static const std::string busy =
                    Serialize({503, "text/plain", {}, "too many connections"}, false, false);
                ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                ::close(fd);
                continue;
            }
            ++accepted;
            int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // First arming, hence ADD; later ones modify the entry. The connection is already
            // registered, so an event that comes immediately finds a live object.
            ArmRead(c, EPOLL_CTL_ADD);
        }
    }

    // Sends what is pending; false when the connection broke.
    bool Flush(Connection* c) {
        while (c->outSent < c->out.size()) {
            ssize_t n = ::send(c->fd, c->out.data() + c->outSent, c->out.size() - c->outSent,
                               MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                c->outSent += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // The socket buffer is full. True with `out` not empty tells Serve to wait for
            // writability.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return true;
            return false;
        }
        c->out.clear();
        c->outSent = 0;
        return true;
    }

    // Reads until the kernel has no more or a request is complete (the rest stays queued
    // in the socket, so one connection never buffers more than a request ahead).
    HttpRequestReader::State ReadAvailable(Connection* c, bool* peerClosed) {
        // Feeding nothing first asks the parser about bytes it already holds, so a request that is
        // already buffered is not delayed by a read.
        auto state = c->reader.Feed({});
        char buffer[16 * 1024];
        while (state == HttpRequestReader::State::NeedMore) {
            ssize_t n = ::recv(c->fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                state = c->reader.Feed(std::string_view(buffer, static_cast<size_t>(n)));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            *peerClosed = true;
            break;
        }
        return state;
    }

    // Handles one event of a connection from start to end. Every path finishes by closing it or
    // arming it again; a path that did neither would leave it open with no worker and, being Busy,
    // out of the reaper's reach.
    void Serve(Connection* c) {
        bool wasWriting = false;
        bool expired = false;
        {
            // Going Busy under the lock settles the race with the reaper: either it marked the
            // connection expired before this, or it now leaves it alone while the handler runs.
            std::lock_guard lock(c->mutex);
            expired = c->expired;
            wasWriting = c->phase == Phase::Writing;
            c->phase = Phase::Busy;
        }
        if (expired) {
            ++timedOut;
            return Close(c);
        }
        bool peerClosed = false;
        HttpRequestReader::State state;
        // An unfinished reply goes out before anything more is read, so a client that does not
        // read its replies cannot make the server queue more of them.
        if (wasWriting) {
            if (!Flush(c))
                return Close(c);
            if (!c->out.empty())
                return ArmWrite(c);
            if (c->closeAfterWrite)
                return Close(c);
            state = c->reader.Feed({});
        } else {
            state = ReadAvailable(c, &peerClosed);
        }

        using State = HttpRequestReader::State;
        // Answers every complete request already buffered, in order, gathering the replies in
        // `out` to send together. A client that sends three requests at once gets three replies in
        // the same order.
        while (state == State::Complete) {
            HttpRequest request = c->reader.TakeRequest();
            request.remoteAddress = c->address;
            c->requestStartMs = 0;
            c->headDoneMs = 0;
            // Once Stop has begun, the reply announces a close, so the client does not send
            // another request on this connection.
            bool keepAlive = c->reader.KeepAlive() && !stopping;
            bool headOnly = c->reader.IsHead();
            HttpResponse response;
            try {
                response = handler(request);
            } catch (const std::exception& e) {
                response = {500, "text/plain", {}, std::string("server error: ") + e.what()};
            }
            c->out += Serialize(response, keepAlive, headOnly);
            if (!keepAlive) {
                c->closeAfterWrite = true;
                break;
            }
            // Parses what followed the request just taken; NeedMore ends the loop.
            state = c->reader.Feed({});
        }
        // After a parse error the start of the next request is unknown, so the refusal is sent
        // behind any earlier replies and the connection is closed.
        if (state == State::Failed) {
            HttpResponse refusal{c->reader.errorStatus(), "text/plain", {}, c->reader.errorText()};
            c->out += Serialize(refusal, false, false);
            c->closeAfterWrite = true;
        } else if (state == State::NeedMore && c->reader.TakeContinueRequest()) {
            // The client holds back its body until it sees this interim reply; without it both
            // sides could wait for each other.
            c->out += "HTTP/1.1 100 Continue\r\n\r\n";
        }
        // Replies queued so far are still sent, since the peer may have closed only its sending
        // side.
        if (peerClosed)
            c->closeAfterWrite = true;

        if (!Flush(c))
            return Close(c);
        if (!c->out.empty())
            return ArmWrite(c);
        if (c->closeAfterWrite)
            return Close(c);
        // All is sent and no whole request is left, so wait for more input under the deadline that
        // fits the parser's state.
        ArmRead(c);
    }

    void WorkerLoop() {
        while (true) {
            epoll_event ev{};
            int n = ::epoll_wait(epollFd, &ev, 1, -1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return;
            if (n == 0)
                continue;
            // The stop event is not consumed, so it stays ready for the other workers.
            if (ev.data.ptr == &stopTag)
                return;
            if (ev.data.ptr == &listenTag) {
                AcceptPending();
                // The listener is armed again only after accepting, so one worker at a time
                // accepts.
                Arm(listenFd, &listenTag, EPOLLIN);
                continue;
            }
            Serve(static_cast<Connection*>(ev.data.ptr));
        }
    }

    // Shuts connections past their deadline; the shut socket wakes a worker, which closes it.
    void ReaperLoop() {
        while (true) {
            {
                std::unique_lock lock(reaperMutex);
                // Looks about every 100 ms, so a connection can outlive its deadline by roughly
                // that long; Stop wakes the wait early.
                reaperWake.wait_for(lock, std::chrono::milliseconds(100),
                                    [this] { return stopping.load(); });
                if (stopping)
                    return;
            }
            int64_t now = SteadyMs();
            std::lock_guard lock(registryMutex);
            for (auto& [ptr, c] : connections) {
                std::lock_guard connectionLock(c->mutex);
                if (c->phase != Phase::Busy && !c->expired && now >= c->deadlineMs) {
                    // Marked only once. The reaper does not close the connection itself, because a
                    // worker may be about to receive its pointer from epoll; Serve sees the flag,
                    // counts the timeout and closes.
                    c->expired = true;
                    ::shutdown(c->fd, SHUT_RDWR);
                }
            }
        }
    }

    void CloseDescriptors() {
        for (int* fd : {&listenFd, &stopFd, &epollFd}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }
};

HttpFront::HttpFront(Handler handler, ConnectionLimits limits, int workerThreads,
                     size_t maxBodyBytes)
    : impl_(std::make_unique<Impl>(std::move(handler), limits, workerThreads, maxBodyBytes)) {}

HttpFront::~HttpFront() {
    Stop();
}

// Opens the listener, then the epoll set and stop event, then the threads, which need all of
// these. Calling it while already started changes nothing and returns true, whatever the address.
bool HttpFront::Start(const std::string& address, int port, std::string* error) {
    if (impl_->epollFd >= 0)
        return true;
    if (!impl_->Listen(address, port, error))
        return false;
    impl_->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    impl_->stopFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (impl_->epollFd < 0 || impl_->stopFd < 0) {
        if (error)
            *error = std::string("cannot create the connection front: ") + std::strerror(errno);
        impl_->CloseDescriptors();
        return false;
    }
    // The stop event stays level-triggered, so that every worker sees it.
    epoll_event stopEvent{};
    stopEvent.events = EPOLLIN;
    stopEvent.data.ptr = &impl_->stopTag;
    ::epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, impl_->stopFd, &stopEvent);
    impl_->Arm(impl_->listenFd, &impl_->listenTag, EPOLLIN, EPOLL_CTL_ADD);
    // Cleared so that the front can be started again after Stop; threads must not see the old
    // value.
    impl_->stopping = false;
    for (int i = 0; i < impl_->workerCount; ++i)
        impl_->workers.emplace_back([impl = impl_.get()] { impl->WorkerLoop(); });
    impl_->reaper = std::thread([impl = impl_.get()] { impl->ReaperLoop(); });
    return true;
}

// Does nothing when not started. A worker in the middle of a request finishes it before it looks
// at the stop event, so this can wait as long as a handler runs.
void HttpFront::Stop() {
    if (impl_->epollFd < 0)
        return;
    {
        // Set under the reaper's mutex so that the wake-up cannot fall between its check of the
        // flag and its sleep.
        std::lock_guard lock(impl_->reaperMutex);
        impl_->stopping = true;
    }
    impl_->reaperWake.notify_all();
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(impl_->stopFd, &one, sizeof one);
    for (auto& worker : impl_->workers)
        worker.join();
    impl_->workers.clear();
    if (impl_->reaper.joinable())
        impl_->reaper.join();
    {
        // All threads have been joined, so no one else holds a connection; replies still partly
        // unsent are cut off here.
        std::lock_guard lock(impl_->registryMutex);
        for (auto& [ptr, c] : impl_->connections)
            ::close(c->fd);
        impl_->connections.clear();
        impl_->perAddress.clear();
    }
    // Resets the descriptors to -1, which marks the front as stopped and allows another Start.
    impl_->CloseDescriptors();
}

int HttpFront::port() const {
    return impl_->port;
}

// The counters are read one by one while workers run, so the figures may not belong to exactly the
// same moment.
HttpFront::Stats HttpFront::stats() const {
    Stats s;
    s.accepted = impl_->accepted;
    s.refused = impl_->refused;
    s.timedOut = impl_->timedOut;
    std::lock_guard lock(impl_->registryMutex);
    s.open = static_cast<int64_t>(impl_->connections.size());
    return s;
}

}  // namespace devserver
