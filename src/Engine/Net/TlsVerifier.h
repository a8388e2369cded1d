// Internal to the HTTP client: installs certificate verification with the request's hook
// into the OpenSSL context curl creates for each new TLS connection.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Net/CertificateCheck.h"

namespace engine {

// Shared by a transfer and every TLS connection it opens (redirects open more than one).
struct TlsTransferState {
    CertificateCheck hook;
    bool checkRevocation = false;
    bool addSystemStore = false;  // the extra CA file replaced curl's bundle; add the system's
    // Set by the client; cleared when the transfer ends so a later handshake on a reused
    // connection (renegotiation) finds no owner and cannot be accepted by the hook.
    bool transferActive = true;
    std::function<void()> onAcceptedDespiteProblems;
    // Results, for the error text.
    std::vector<CertificateProblem> lastProblems;
    bool acceptedDespiteProblems = false;
};

class TlsVerifier {
  public:
    // Called from curl's CURLOPT_SSL_CTX_FUNCTION with its SSL_CTX. `host` is the host name
    // or IP literal the certificate must match when the hook is used (curl checks the name
    // itself otherwise). Returns an empty string or the reason the set-up failed.
    static std::string Install(void* sslContext, const std::shared_ptr<TlsTransferState>& state,
                               const std::string& host);
};

}  // namespace engine
