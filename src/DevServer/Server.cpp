/*
 * Runs a request handler behind a cpp-httplib server that listens on its own thread. Start opens
 * the handler once, binds the socket, and returns only when the loop is running or has failed.
 * Each HTTP request is copied into the handler's own request type, handled on a worker thread and
 * copied back. Handle reaches the same handler without a socket, so both routes share its state
 * and the opened flag. Stop ends the loop but leaves the handler open, so Start can be called
 * again.
 */
#include "DevServer/Server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "DevServer/RequestHandler.h"

namespace devserver {

struct Server::Impl {
    // The handler is built from the stored member, which is ready because options is declared
    // before handler; swapping the two declarations would break that.
    explicit Impl(ServerOptions o) : options(std::move(o)), handler(options) {}

    ServerOptions options;
    RequestHandler handler;
    // Set after the handler's first successful Open, by Start or Handle, and kept across Stop so
    // neither opens it twice.
    bool opened = false;
    // Non-null exactly while the server counts as running; Start, Stop and IsRunning all decide by
    // it.
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;

    void Serve(const httplib::Request& req, httplib::Response& res) {
        HttpRequest request;
        request.method = req.method;
        request.path = req.path;
        // httplib's path comes without the query, so it is cut from the raw target: "/d/a?x=1"
        // gives "x=1".
        if (auto q = req.target.find('?'); q != std::string::npos) {
            request.query = req.target.substr(q + 1);
        }
        for (const auto& [name, value] : req.headers)
            request.headers.emplace_back(name, value);
        request.body = req.body;
        request.remoteAddress = req.remote_addr;
        HttpResponse response = handler.Handle(request);
        res.status = response.status;
        for (const auto& [name, value] : response.headers)
            res.set_header(name, value);
        res.set_content(std::move(response.body), response.contentType);
    }
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
    Stop();
}

bool Server::Start(std::string* error) {
    if (impl_->http)
        return true;
    if (!impl_->opened) {
        if (!impl_->handler.Open(error))
            return false;
        impl_->opened = true;
    }
    auto http = std::make_unique<httplib::Server>();
    int threads = std::max(1, impl_->options.workerThreads);
    // httplib takes ownership of the returned queue and deletes it when the loop ends, hence the
    // plain new.
    http->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    http->set_tcp_nodelay(true);
    http->set_keep_alive_max_count(1000);
    http->set_payload_max_length(RequestHandler::kMaxReportBytes);
    auto serve = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Serve(req, res);
    };
    // Remember the listening socket to widen its backlog after binding (the library listens
    // with a backlog of 5, too short for many clients connecting at once); SO_REUSEADDR
    // only, so that a second server on the same port fails instead of sharing it.
    int listenSocket = -1;
    http->set_socket_options([&listenSocket](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listenSocket = sock;
    });
    http->Get(".*", serve);
    http->Post(".*", serve);
    http->Put(".*", serve);
    http->Delete(".*", serve);

    const std::string& address = impl_->options.bindAddress;
    int port = impl_->options.port;
    if (port == 0) {
        port = http->bind_to_any_port(address);
        if (port <= 0) {
            if (error)
                *error = "cannot bind to " + address;
            return false;
        }
    } else if (!http->bind_to_port(address, port)) {
        if (error)
            *error = "cannot bind to " + address + ":" + std::to_string(port);
        return false;
    }
    if (listenSocket >= 0)
        ::listen(listenSocket, SOMAXCONN);
    impl_->port = port;
    impl_->http = std::move(http);
    // stop() only takes effect once the loop runs, so wait for it.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The thread uses a raw pointer, so the server object must outlive it: Stop and the failure
    // path below both join before they reset http.
    impl_->thread = std::thread([server = impl_->http.get(), finished] {
        server->listen_after_bind();
        *finished = true;
    });
    // Watching finished as well keeps this wait from spinning forever when the loop ends before it
    // ever reports running.
    while (!impl_->http->is_running() && !*finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (*finished) {
        // Joining and clearing http returns to the stopped state, so a later Start can try again.
        impl_->thread.join();
        impl_->http.reset();
        if (error)
            *error = "the server loop ended at once";
        return false;
    }
    return true;
}

void Server::Stop() {
    if (!impl_->http)
        return;
    impl_->http->stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
    impl_->http.reset();
}

bool Server::IsRunning() const {
    return impl_->http != nullptr;
}

int Server::port() const {
    // Zero until a Start has bound a port; the number stays readable after Stop.
    return impl_->port;
}

std::string Server::BaseUrl() const {
    return "http://" + impl_->options.bindAddress + ":" + std::to_string(impl_->port);
}

HttpResponse Server::Handle(const HttpRequest& request) {
    // Works without Start. A failed Open leaves the flag unset, so the next call tries again.
    if (!impl_->opened) {
        std::string error;
        if (!impl_->handler.Open(&error))
            return {500, "text/plain", {}, error};
        impl_->opened = true;
    }
    return impl_->handler.Handle(request);
}

std::vector<ReceivedReport> Server::ReceivedReports(std::string_view path) {
    return impl_->handler.ReceivedReports(path);
}

LedgerTotals Server::Totals() {
    return impl_->handler.Totals();
}

}  // namespace devserver
