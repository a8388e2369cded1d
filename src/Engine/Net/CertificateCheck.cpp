/*
 * Sorts OpenSSL verification codes into "revocation unknown" and everything else, and builds on
 * that a ready-made hook that accepts only the first kind. A separate function turns the same
 * problem list into text.
 */
#include "Engine/Net/CertificateCheck.h"

#include <openssl/x509_vfy.h>

namespace engine {

bool IsUnknownRevocationStatus(int code) {
    switch (code) {
        case X509_V_ERR_UNABLE_TO_GET_CRL:
        case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
        case X509_V_ERR_CRL_NOT_YET_VALID:
        case X509_V_ERR_CRL_HAS_EXPIRED:
        case X509_V_ERR_OCSP_VERIFY_NEEDED:
        case X509_V_ERR_OCSP_CERT_UNKNOWN:
            return true;
        default:
            return false;
    }
}

bool TolerateUnknownRevocationOnly(const std::vector<CertificateProblem>& problems) {
    // Without this test the loop would run zero times and fall through to accepting.
    if (problems.empty())
        return false;
    for (const auto& problem : problems) {
        if (!IsUnknownRevocationStatus(problem.code))
            return false;
    }
    return true;
}

std::string DescribeCertificateProblems(const std::vector<CertificateProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        if (!text.empty())
            text += "; ";
        // A problem with code 3 and no reason or subject reads "error 3 (depth 0)".
        text += problem.reason.empty() ? "error " + std::to_string(problem.code) : problem.reason;
        text += " (depth " + std::to_string(problem.depth);
        if (!problem.subject.empty())
            text += ", " + problem.subject;
        text += ")";
    }
    return text;
}

}  // namespace engine
