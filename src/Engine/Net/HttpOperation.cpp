/*
 * Holds the outcome of a request and answers questions about it. Abort() ends it through Finish(),
 * which sets the result that isDone() reads.
 */
#include "Engine/Net/HttpOperation.h"

#include <cctype>

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The casts matter: std::tolower is undefined for a negative char, which bytes above 0x7F can
    // be.
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "InProgress";
}

std::optional<std::string> HttpOperation::GetResponseHeader(std::string_view name) const {
    std::optional<std::string> joined;
    for (const auto& header : responseHeaders_) {
        if (!EqualsIgnoreCase(header.name, name))
            continue;
        // Tests presence, not emptiness: values "" and "b" give ", b".
        if (joined) {
            *joined += ", ";
            *joined += header.value;
        } else {
            joined = header.value;
        }
    }
    return joined;
}

void HttpOperation::Abort() {
    if (isDone())
        return;
    // Reached only while in progress, so a late abort leaves the stored result and error intact.
    abortRequested_ = true;
    Finish(HttpResult::ConnectionError, "Request aborted");
}

// Overwrites any earlier outcome without checking isDone(), and does not run onCompleted_.
void HttpOperation::Finish(HttpResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
}

}  // namespace engine
