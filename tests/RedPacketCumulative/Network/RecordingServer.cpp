/*
 * Accepts loopback connections one at a time on a background thread, reads an HTTP request from
 * the raw socket, stores it and writes back what the responder returns. The constructor binds and
 * starts the thread; the destructor raises a stop flag that the short polls notice, then joins.
 * The request list is shared with the test's thread and guarded by the lock. ForwardTo builds a
 * responder that repeats a request to another local server and returns its answer.
 */
#include "RecordingServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace redpacket::test {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: tolower is undefined for a negative char, which bytes above 127 can
        // be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return std::string(text);
}

// send may accept only part of the data, so it is repeated from the first unsent byte.
// MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that would
// end the test process.
bool WriteAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The result points into headers, so it is valid only while this request lives and its headers
// stay unchanged.
const std::string* RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name))
            return &value;
    }
    return nullptr;
}

std::vector<std::string> RecordedRequest::OrderOf(const std::vector<std::string>& names) const {
    std::vector<std::string> order;
    // Looping over the headers first yields arrival order. A header sent twice is listed twice,
    // spelled as in names rather than as it arrived.
    for (const auto& header : headers) {
        for (const std::string& name : names) {
            if (SameName(header.first, name))
                order.push_back(name);
        }
    }
    return order;
}

RecordingServer::RecordingServer(Responder responder) : responder_(std::move(responder)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0)
        throw std::runtime_error("socket failed");
    // Zero-initialised, so the port stays 0 and the system picks a free one; parallel test runs do
    // not collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The destructor does not run when a constructor throws, so the socket is closed here.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("cannot listen on loopback");
    }
    // Reads back the port chosen by bind, which BaseUrl needs.
    socklen_t length = sizeof(address);
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, once the socket and port are set, because Serve uses members at once.
    thread_ = std::thread([this] { Serve(); });
}

RecordingServer::~RecordingServer() {
    // The flag comes before the join, or the thread would not end, and the socket is closed only
    // after the join, when nothing polls it any more.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    ::close(listenFd_);
}

std::vector<RecordedRequest> RecordingServer::Requests() const {
    // Returns a copy made under the lock, so the caller can inspect it while more requests arrive.
    std::lock_guard lock(lock_);
    return requests_;
}

void RecordingServer::Serve() {
    while (!stop_) {
        pollfd waiting{listenFd_, POLLIN, 0};
        // The 20 ms timeout bounds how long a stop request goes unnoticed; a blocking accept could
        // hang the destructor.
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        HandleConnection(fd);
        ::close(fd);
    }
}

// One request per connection; the answer closes it.
void RecordingServer::HandleConnection(int fd) {
    std::string data;
    char buffer[8192];
    size_t headEnd = std::string::npos;
    size_t needed = std::string::npos;
    // needed stays npos until the head is complete, then holds the full request size in bytes.
    while (!stop_ && (needed == std::string::npos || data.size() < needed)) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0)
            continue;
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        // The peer closed or failed before the request was complete, so it is neither recorded nor
        // answered.
        if (n <= 0)
            return;
        data.append(buffer, static_cast<size_t>(n));
        // The search covers all data so far, so a blank line split across two reads is still
        // found. Once headEnd is set the head is not parsed again.
        if (headEnd == std::string::npos &&
            (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            size_t contentLength = 0;
            std::string head = data.substr(0, headEnd);
            size_t lineStart = head.find("\r\n");
            while (lineStart != std::string::npos) {
                size_t lineEnd = head.find("\r\n", lineStart + 2);
                std::string line = head.substr(lineStart + 2, lineEnd == std::string::npos
                                                                  ? std::string::npos
                                                                  : lineEnd - lineStart - 2);
                size_t colon = line.find(':');
                if (colon != std::string::npos &&
                    SameName(Trim(line.substr(0, colon)), "Content-Length"))
                    contentLength = std::stoul(Trim(line.substr(colon + 1)));
                lineStart = lineEnd;
            }
            // Head, the four bytes of the blank line, then the body: a head of 60 bytes with
            // Content-Length 15 needs 79. Without that header the body counts as empty.
            needed = headEnd + 4 + contentLength;
        }
    }
    if (needed == std::string::npos)
        return;

    RecordedRequest request;
    std::string head = data.substr(0, headEnd);
    size_t firstLineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, firstLineEnd);
    size_t space1 = requestLine.find(' ');
    // For "POST //d/login HTTP/1.1" the spaces are at 4 and 14, so the target is the 9 characters
    // from 5, double slash included.
    size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    // at rests on the line break before a header line, which is why each line starts two
    // characters later.
    size_t at = firstLineEnd;
    while (at != std::string::npos && at < head.size()) {
        size_t next = head.find("\r\n", at + 2);
        std::string line =
            head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        at = next;
    }
    request.body = data.substr(headEnd + 4, needed - headEnd - 4);
    {
        // Stored before the answer is sent, so a client that has its reply finds the request in
        // Requests. The lock is released before the responder runs, which may be slow or call back
        // into this object.
        std::lock_guard lock(lock_);
        requests_.push_back(request);
    }

    // Runs on the server thread, so state it shares with the test needs its own protection.
    CannedResponse response = responder_(request);
    std::string raw = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\n";
    for (const auto& [name, value] : response.headers)
        raw += name + ": " + value + "\r\n";
    // The length and the close are written here from the actual body, so a responder leaves both
    // out of its headers.
    raw += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    raw += "Connection: close\r\n\r\n";
    raw += response.body;
    WriteAll(fd, raw);
}

RecordingServer::Responder RecordingServer::ForwardTo(int port) {
    return [port](const RecordedRequest& request) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10, 0);
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers) {
            // These headers belong to the incoming connection or are supplied by the second
            // client; copying them could duplicate or contradict its own.
            if (!SameName(name, "Host") && !SameName(name, "Content-Length") &&
                !SameName(name, "Connection") && !SameName(name, "Accept"))
                headers.emplace(name, value);
        }
        httplib::Result result = client.Post(request.target, headers, request.body, "");
        CannedResponse response;
        // No answer at all becomes a 502 with the cause in the body, so the caller still gets an
        // HTTP reply.
        if (!result) {
            response.status = 502;
            response.body = "forwarding failed: " + httplib::to_string(result.error());
            return response;
        }
        response.status = result->status;
        for (const auto& [name, value] : result->headers) {
            // The client has already decoded the body, and HandleConnection frames it anew, so the
            // old framing headers would be wrong.
            if (!SameName(name, "Content-Length") && !SameName(name, "Connection") &&
                !SameName(name, "Keep-Alive") && !SameName(name, "Transfer-Encoding"))
                response.headers.emplace_back(name, value);
        }
        response.body = result->body;
        return response;
    };
}

}  // namespace redpacket::test
