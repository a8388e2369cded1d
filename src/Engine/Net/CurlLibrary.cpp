/*
 * Opens libcurl at run time and defines the curl_* functions the engine calls as thin forwarders
 * to it, so callers use the normal curl API without linking the library. Each forwarder asks
 * Loaded() for the function table; the first request loads the library, and later ones reuse the
 * result, good or bad. When loading failed, forwarders return an error code, null or a fixed text,
 * or do nothing. Loading can also be started early on a background thread, which shares the same
 * one-time load. The remaining functions manage an environment entry for GnuTLS and keep it out of
 * child processes.
 */
#include "Engine/Net/CurlLibrary.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

// clang-format off
#define NUMBER_CURL_FUNCTIONS(X) \
    X(global_init) \
    X(url) \
    X(url_cleanup) \
    X(url_set) \
    X(url_get) \
    X(free) \
    X(slist_append) \
    X(slist_free_all) \
    X(easy_init) \
    X(easy_cleanup) \
    X(easy_setopt) \
    X(easy_getinfo) \
    X(easy_strerror) \
    X(multi_init) \
    X(multi_setopt) \
    X(multi_add_handle) \
    X(multi_remove_handle) \
    X(multi_cleanup) \
    X(multi_perform) \
    X(multi_poll) \
    X(multi_info_read) \
    X(multi_strerror)
// clang-format on

struct CurlApi {
// The function list drives both these pointers and the lookups in LoadApi. Taking the types from
// curl.h keeps each signature in step with the header.
#define NUMBER_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    NUMBER_CURL_FUNCTIONS(NUMBER_CURL_POINTER)
#undef NUMBER_CURL_POINTER
    bool loaded = false;
    std::string error;
};

// A function-local static is built on first use, so it also works when called during static
// initialisation.
CurlApi& Api() {
    static CurlApi api;
    return api;
}

std::once_flag& LoadOnce() {
    static std::once_flag once;
    return once;
}

void LoadApi(CurlApi& api) {
    void* library = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl.so"}) {
        // RTLD_NOW makes unresolved symbols fail here rather than at some later call; RTLD_LOCAL
        // keeps libcurl's symbols out of the lookup scope of libraries loaded afterwards.
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    }
    if (!library) {
        // dlerror may return null, which must not be appended to a string.
        const char* reason = dlerror();
        api.error = std::string("libcurl cannot be loaded: ") + (reason ? reason : "not found");
        return;
    }
    bool complete = true;
// For url_set this looks up "curl_url_set". One missing function leaves complete false for good.
#define NUMBER_CURL_RESOLVE(name)                                                   \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, "curl_" #name)); \
    complete = complete && api.name != nullptr;
    NUMBER_CURL_FUNCTIONS(NUMBER_CURL_RESOLVE)
#undef NUMBER_CURL_RESOLVE
    if (!complete) {
        // Pointers already resolved become stale after dlclose, but loaded stays false, so
        // Loaded() does not hand them out.
        api.error = "libcurl lacks a function this build needs";
        dlclose(library);
        return;
    }
    // Never cleaned up: OpenSSL cannot be initialised again after a cleanup.
    const CURLcode init = api.global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) {
        api.error = std::string("curl_global_init failed: ") + api.easy_strerror(init);
        return;
    }
    api.loaded = true;  // stays loaded for the life of the process
}

// The loaded functions, or null (reported once) when libcurl is not there.
const CurlApi* Loaded() {
    return CurlLibrary::Load() ? &Api() : nullptr;
}

// Atomic because the worker clears it while other threads read it without the mutex.
std::atomic<bool> g_loading{false};

std::mutex& BackgroundMutex() {
    static std::mutex mutex;
    return mutex;
}

// Destroying a std::thread that is still joinable ends the process, even if its work is done. Once
// LoadInBackground has run, JoinBackground must therefore be called before static destruction.
std::thread& BackgroundThread() {
    static std::thread thread;
    return thread;
}

constexpr const char* kNotLoaded = "libcurl is not loaded";

}  // namespace

// Concurrent callers wait until the first one finishes. A failed load returns normally from the
// lambda, so it counts as done and is not retried. Code run inside the lambda must not call Load
// or a forwarder, as it would wait on the same flag.
bool CurlLibrary::Load() {
    std::call_once(LoadOnce(), [] {
        LoadApi(Api());
        if (!Api().loaded)
            Debug::LogError(Api().error);
    });
    return Api().loaded;
}

// The started flag is not reset, so a call after JoinBackground does nothing.
void CurlLibrary::LoadInBackground() {
    std::lock_guard lock(BackgroundMutex());
    static bool started = false;
    if (started)
        return;
    started = true;
    // Set before the thread starts; set afterwards, it could overwrite the worker's final false.
    g_loading.store(true);
    BackgroundThread() = std::thread([] {
        Load();
        g_loading.store(false);
    });
}

// False before the start as well as after the end, and it says nothing about success. A direct
// call to Load does not show here.
bool CurlLibrary::Loading() {
    return g_loading.load();
}

void CurlLibrary::JoinBackground() {
    std::lock_guard lock(BackgroundMutex());
    // Not joinable when no thread was started or it was already joined, so repeated calls return
    // at once.
    if (BackgroundThread().joinable())
        BackgroundThread().join();
}

// Does not trigger a load: the text is empty until a load has failed.
std::string CurlLibrary::error() {
    return Api().error;
}

namespace {

constexpr const char* kGnuTlsNoImplicitInit = "GNUTLS_NO_IMPLICIT_INIT";
// True only when this process added the entry itself. A value the user had set leaves it false and
// is passed on to children.
bool g_addedGnuTlsEntry = false;

}  // namespace

// GnuTLS reads this variable when the library is loaded, so the call has to come before Load or
// LoadInBackground to have any effect. Changing the environment can also race with other threads
// reading it.
void CurlLibrary::SkipUnusedGnuTlsStartup() {
    if (std::getenv(kGnuTlsNoImplicitInit) || g_addedGnuTlsEntry)
        return;
    g_addedGnuTlsEntry = setenv(kGnuTlsNoImplicitInit, "1", 0) == 0;
}

std::vector<std::string> CurlLibrary::ChildEnvironment() {
    // The "=" makes the comparison cover the whole name, so a longer variable name with the same
    // beginning is kept.
    const std::string added = std::string(kGnuTlsNoImplicitInit) + "=";
    std::vector<std::string> entries;
    // environ itself can be null, for example after clearenv.
    for (char** entry = environ; entry && *entry; ++entry) {
        if (g_addedGnuTlsEntry && std::strncmp(*entry, added.c_str(), added.size()) == 0)
            continue;
        entries.emplace_back(*entry);
    }
    return entries;
}

}  // namespace engine

// The entry points the engine calls, forwarding to the loaded library. Not exported:
// a library loaded later must never bind to these instead of its own.
using engine::Loaded;

#define NUMBER_CURL_HIDDEN __attribute__((visibility("hidden")))

extern "C" {

// LoadApi calls the library's own function through the table, not this one, so initialisation does
// not recurse.
NUMBER_CURL_HIDDEN CURLcode curl_global_init(long flags) {
    (void)flags;  // done once by the loader, with the defaults
    return Loaded() ? CURLE_OK : CURLE_FAILED_INIT;
}

NUMBER_CURL_HIDDEN CURLU* curl_url() {
    const auto* api = Loaded();
    return api ? api->url() : nullptr;
}

NUMBER_CURL_HIDDEN void curl_url_cleanup(CURLU* handle) {
    if (const auto* api = Loaded())
        api->url_cleanup(handle);
}

NUMBER_CURL_HIDDEN CURLUcode curl_url_set(CURLU* handle, CURLUPart what, const char* part,
                                          unsigned int flags) {
    const auto* api = Loaded();
    // Also the answer when libcurl is not loaded, so this code does not always mean memory ran
    // out.
    return api ? api->url_set(handle, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

NUMBER_CURL_HIDDEN CURLUcode curl_url_get(CURLU* handle, CURLUPart what, char** part,
                                          unsigned int flags) {
    const auto* api = Loaded();
    return api ? api->url_get(handle, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

// Memory allocated by libcurl has to go back to the same library's free function, hence the
// forward.
NUMBER_CURL_HIDDEN void curl_free(void* pointer) {
    if (const auto* api = Loaded())
        api->free(pointer);
}

NUMBER_CURL_HIDDEN curl_slist* curl_slist_append(curl_slist* list, const char* data) {
    const auto* api = Loaded();
    // As in libcurl, null means nothing was appended and the caller still owns the old list.
    return api ? api->slist_append(list, data) : nullptr;
}

NUMBER_CURL_HIDDEN void curl_slist_free_all(curl_slist* list) {
    if (const auto* api = Loaded())
        api->slist_free_all(list);
}

NUMBER_CURL_HIDDEN CURL* curl_easy_init() {
    const auto* api = Loaded();
    return api ? api->easy_init() : nullptr;
}

NUMBER_CURL_HIDDEN void curl_easy_cleanup(CURL* easy) {
    if (const auto* api = Loaded())
        api->easy_cleanup(easy);
}

// curl options carry one argument whose type the option number says (curl.h's
// CURLOPTTYPE_* ranges); the multi options use the same ranges.
#define NUMBER_CURL_FORWARD_OPTION(call, option, args)                      \
    (option) < CURLOPTTYPE_OBJECTPOINT     ? call(va_arg(args, long))       \
    : (option) < CURLOPTTYPE_FUNCTIONPOINT ? call(va_arg(args, void*))      \
    : (option) < CURLOPTTYPE_OFF_T         ? call(va_arg(args, void (*)())) \
    : (option) < CURLOPTTYPE_BLOB          ? call(va_arg(args, curl_off_t)) \
                                           : call(va_arg(args, void*))

// Variable arguments cannot be passed on as they are, so the value is read with the type its
// option range implies and handed over again. CURLOPT_TIMEOUT (13) is read as a long, CURLOPT_URL
// (10002) as a pointer.
NUMBER_CURL_HIDDEN CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    const auto* api = Loaded();
    if (!api)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    // A generic lambda keeps the exact type, which matters because the real function reads its
    // argument by type too.
    const auto call = [&](auto value) { return api->easy_setopt(easy, option, value); };
    const CURLcode code = NUMBER_CURL_FORWARD_OPTION(call, option, args);
    va_end(args);
    return code;
}

NUMBER_CURL_HIDDEN CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    const auto* api = Loaded();
    if (!api)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);  // every CURLINFO takes a pointer to its result
    va_end(args);
    return api->easy_getinfo(easy, info, out);
}

NUMBER_CURL_HIDDEN const char* curl_easy_strerror(CURLcode code) {
    const auto* api = Loaded();
    // The fallback text keeps the result non-null for callers that print it.
    return api ? api->easy_strerror(code) : engine::kNotLoaded;
}

NUMBER_CURL_HIDDEN CURLM* curl_multi_init() {
    const auto* api = Loaded();
    return api ? api->multi_init() : nullptr;
}

NUMBER_CURL_HIDDEN CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
    const auto* api = Loaded();
    if (!api)
        return CURLM_INTERNAL_ERROR;
    va_list args;
    va_start(args, option);
    const auto call = [&](auto value) { return api->multi_setopt(multi, option, value); };
    const CURLMcode code = NUMBER_CURL_FORWARD_OPTION(call, option, args);
    va_end(args);
    return code;
}

NUMBER_CURL_HIDDEN CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    const auto* api = Loaded();
    return api ? api->multi_add_handle(multi, easy) : CURLM_INTERNAL_ERROR;
}

NUMBER_CURL_HIDDEN CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    const auto* api = Loaded();
    return api ? api->multi_remove_handle(multi, easy) : CURLM_INTERNAL_ERROR;
}

NUMBER_CURL_HIDDEN CURLMcode curl_multi_cleanup(CURLM* multi) {
    const auto* api = Loaded();
    return api ? api->multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}

NUMBER_CURL_HIDDEN CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    const auto* api = Loaded();
    // Without the library, running is left unwritten, so check the code first.
    return api ? api->multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}

NUMBER_CURL_HIDDEN CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int count,
                                             int timeoutMs, int* ready) {
    const auto* api = Loaded();
    // When libcurl is not loaded this returns at once instead of waiting timeoutMs; a polling loop
    // has to stop on the error or it will spin.
    return api ? api->multi_poll(multi, extra, count, timeoutMs, ready) : CURLM_INTERNAL_ERROR;
}

NUMBER_CURL_HIDDEN CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    const auto* api = Loaded();
    // Null also means "no more messages", so a draining loop simply ends; left is not written in
    // the fallback case.
    return api ? api->multi_info_read(multi, left) : nullptr;
}

NUMBER_CURL_HIDDEN const char* curl_multi_strerror(CURLMcode code) {
    const auto* api = Loaded();
    return api ? api->multi_strerror(code) : engine::kNotLoaded;
}

}  // extern "C"
