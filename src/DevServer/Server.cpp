/*
 * Ties one request handler to an optional HTTP front. A request reaches that handler through a
 * socket, by way of the callback given to the front, or directly through Handle; whichever of
 * Start and Handle comes first opens it. A non-null front is what counts as running. Stop drops
 * the front but leaves the handler opened, so the server can start again.
 */
#include "DevServer/Server.h"

#include "DevServer/HttpFront.h"
#include "DevServer/RequestHandler.h"

namespace devserver {

struct Server::Impl {
    explicit Impl(ServerOptions o) : options(std::move(o)), handler(options) {}

    // Built in this order and destroyed in reverse: handler is constructed from options, and
    // front, whose callback points at handler, goes first.
    ServerOptions options;
    RequestHandler handler;
    bool opened = false;
    std::unique_ptr<HttpFront> front;
    int port = 0;
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
    Stop();
}

bool Server::Start(std::string* error) {
    if (impl_->front)
        return true;
    if (!impl_->opened) {
        if (!impl_->handler.Open(error))
            return false;
        impl_->opened = true;
    }
    auto front = std::make_unique<HttpFront>(
        [handler = &impl_->handler](const HttpRequest& request) {
            return handler->Handle(request);
        },
        impl_->options.connections, impl_->options.workerThreads, RequestHandler::kMaxReportBytes);
    // On failure the new front is discarded and IsRunning stays false, while opened stays set, so
    // another Start skips the opening.
    if (!front->Start(impl_->options.bindAddress, impl_->options.port, error))
        return false;
    impl_->port = front->port();
    impl_->front = std::move(front);
    return true;
}

void Server::Stop() {
    if (!impl_->front)
        return;
    impl_->handler.SetStopping(true);
    impl_->front->Stop();
    // Cleared because the same handler serves Handle and a later Start.
    impl_->handler.SetStopping(false);
    impl_->front.reset();
}

bool Server::IsRunning() const {
    return impl_->front != nullptr;
}

int Server::port() const {
    return impl_->port;
}

std::string Server::BaseUrl() const {
    return "http://" + impl_->options.bindAddress + ":" + std::to_string(impl_->port);
}

HttpResponse Server::Handle(const HttpRequest& request) {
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

AdNetwork& Server::Ads() {
    return impl_->handler.Ads();
}

LedgerTotals Server::Totals() {
    return impl_->handler.Totals();
}

}  // namespace devserver
