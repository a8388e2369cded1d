// libcurl, opened at run time on first use instead of being linked. Its dependency chain
// (TLS, Kerberos, LDAP, SSH, RTMP, IDN ...) is about a third of the game's start-up, and a
// session with the backend off never sends a request at all.
//
// CurlLibrary.cpp defines the curl_* functions the engine calls; each forwards to the
// loaded library, so callers include <curl/curl.h> and call curl as usual. A library that
// cannot be opened is reported once; the calls then fail the way curl reports a lack of
// memory (null handles, error codes), so requests end with an error and nothing crashes.
#pragma once

#include <string>
#include <vector>

namespace engine {

class CurlLibrary {
  public:
    // Opens the library and runs curl_global_init once per process; later calls (from any
    // thread) wait for the first one and return its result.
    static bool Load();
    // Starts Load() on a worker thread, so that a first request made later finds curl
    // ready. Only the first call starts anything.
    static void LoadInBackground();
    // True while a load started by LoadInBackground() has not finished. A dlopen holds the
    // dynamic loader's lock, which every new thread also takes, so callers that can wait a
    // frame (the HTTP client's first poll) do so instead of blocking on Load().
    static bool Loading();
    // Waits for a load started by LoadInBackground(); the app calls it before it stops.
    static void JoinBackground();
    // Why Load() failed; empty when it succeeded or has not run.
    static std::string error();

    // Called first in main, before any thread exists (setenv is not thread-safe). libcurl's
    // chain brings GnuTLS, reached only through the RTMP and LDAP protocols the client never
    // enables, and GnuTLS initialises itself as it is loaded unless the environment says
    // not to: about 0.8 MiB of library pages touched for nothing. A value already set wins.
    static void SkipUnusedGnuTlsStartup();
    // The environment as it was before SkipUnusedGnuTlsStartup(), as "NAME=value" entries,
    // for programs this process starts: their own GnuTLS must initialise as usual.
    static std::vector<std::string> ChildEnvironment();
};

}  // namespace engine
