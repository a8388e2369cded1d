// The certificate check hook of HTTPS requests (Unity's CertificateHandler, but layered on
// top of normal verification instead of replacing it).
//
// Model:
//  - Every HTTPS request is verified the normal way: the chain must lead to a trusted root
//    (the system CA store plus the request's extra CA file), every certificate must be in its
//    validity period, and the server certificate must match the URL's host name or IP.
//  - If that verification finds no problem the hook is not asked.
//  - If it finds problems, the hook is asked once per handshake with all of them (in the
//    order found) and may accept the connection anyway by returning true.
//  - Without a hook, any problem rejects the connection.
//  - A connection a hook accepted despite problems is closed after its request and never
//    reused by another request; requests with a hook do not resume TLS sessions, so every
//    connection they open is verified in full.
// The hook runs inside HttpClient::Poll() on the polling thread. An exception thrown by the
// hook counts as a refusal.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct CertificateProblem {
    int code = 0;         // OpenSSL's X509_V_ERR_* value
    int depth = 0;        // position in the chain, 0 = the server's own certificate
    std::string reason;   // OpenSSL's text for the code
    std::string subject;  // subject of the certificate at that depth (may be empty)
};

// Returns true to accept the connection despite the problems.
using CertificateCheck = std::function<bool(const std::vector<CertificateProblem>& problems)>;

// True for codes that only say revocation status could not be determined (no CRL, CRL
// outdated, OCSP status unknown), as opposed to a revoked or otherwise bad certificate.
bool IsUnknownRevocationStatus(int code);

// The standard hook: accepts when every problem is an unknown revocation status and there is
// at least one problem; refuses anything else (an empty list is not a reason to accept).
bool TolerateUnknownRevocationOnly(const std::vector<CertificateProblem>& problems);

// Text of a problem list for logs and error texts, e.g.
// "unable to get certificate CRL (depth 0, CN=api.example.com)".
std::string DescribeCertificateProblems(const std::vector<CertificateProblem>& problems);

}  // namespace engine
