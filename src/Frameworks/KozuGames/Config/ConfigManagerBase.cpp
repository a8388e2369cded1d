#include "Frameworks/KozuGames/Config/ConfigManagerBase.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/HttpWait.h"
#include "Frameworks/KozuGames/Config/ConfigEnvironment.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"

namespace KozuGames::Config {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Seconds between two whole attempts while no document at all could be obtained, and
// between two downloads while the game runs on the packaged copy.
constexpr float kRetryWithoutConfigSeconds = 5;
constexpr float kRemoteRetrySeconds = 1;

// The player waits on the login panel for the first download, so it is cut short: by
// curl in wall-clock time, and by the loader in game time (which headless runs advance
// faster than the wall clock).
constexpr int kDownloadConnectSeconds = 3;
constexpr int kDownloadTimeoutSeconds = 4;
constexpr float kDownloadGameSeconds = 4;
// The packaged document is about 8 KiB; anything near this is not a configuration.
constexpr size_t kMaxDocumentBytes = size_t{1} << 20;

}  // namespace

// ownerWatch_ is asked before owner_ is used, because the raw pointer may refer to an owner that
// has already been destroyed.
ConfigManagerBase::~ConfigManagerBase() {
    // The routines refer to this loader and must not outlive it. A routine awaited by
    // another runs on its own, so stopping the start-up routine alone would leave the
    // attempt in progress running: stop everything on the owner.
    if (routine_ && !routine_->done && ownerWatch_.Alive())
        owner_->StopAllCoroutines();
}

// Placeholders are filled in after parsing, so a value holding quotes or backslashes cannot break
// the JSON syntax.
std::optional<engine::Json::Value> ConfigManagerBase::ParseDocumentTree(std::string_view text,
                                                                        std::string* error) {
    std::optional<engine::Json::Value> document = engine::Json::Parse(text, error);
    if (document)
        ConfigPlaceholders::ApplyToDocument(*document);
    return document;
}

// Works in one pass over the address, so a "{1}" inside the version text is not replaced in turn.
// With version "1.2" and time 1000, "v={0}&t={1}" becomes "v=1.2&t=1000". Near the end of the
// address compare() looks at fewer than three characters and simply does not match.
std::string ConfigManagerBase::FormatDownloadUrl(std::string_view remoteURL,
                                                 std::string_view version, int64_t unixTimeMs) {
    const std::string stamp = std::to_string(unixTimeMs);
    std::string url;
    url.reserve(remoteURL.size() + version.size() + stamp.size());
    for (size_t i = 0; i < remoteURL.size(); ++i) {
        if (remoteURL.compare(i, 3, "{0}") == 0) {
            url += version;
            // Together with the loop's own ++i this moves past the three characters of the mark.
            i += 2;
        } else if (remoteURL.compare(i, 3, "{1}") == 0) {
            url += stamp;
            i += 2;
        } else {
            url += remoteURL[i];
        }
    }
    return url;
}

void ConfigManagerBase::StartLoading(engine::MonoBehaviour* owner, std::string remoteURL,
                                     ThirdPartyConfigLoader* thirdPartyConfigLoader) {
    // The dispatcher must exist on the main thread before any SDK thread needs it.
    Thread::MainThreadDispatcher::Instance();
    Thread::MainThreadDispatcher::Enqueue([] {});
    owner_ = owner;
    ownerWatch_ = owner ? owner->Watch() : engine::LifeWatch();
    remoteURL_ = std::move(remoteURL);
    _configLoader = thirdPartyConfigLoader;
    // Without an owner the arguments stay stored, but no routine starts and no event is raised.
    if (!owner) {
        engine::Debug::LogError("ConfigManager.Init: no owner to run the loading on");
        return;
    }
    routine_ = owner->StartCoroutine(StartLoad());
}

void ConfigManagerBase::RaiseFailed() {
    onConfigFailedEvent.Invoke<>();
}

engine::Routine ConfigManagerBase::StartLoad() {
    engine::Debug::Log("Start Load Config!");
    while (!configLoaded) {
        co_await loadConfig(true);
        // Comes before the configLoaded test: a text that failed to parse has already set
        // configLoaded, and would otherwise go on to the loaded event.
        if (gaveUp_)
            co_return;
        if (!configLoaded)
            co_await engine::WaitForSeconds(kRetryWithoutConfigSeconds);
    }
    engine::Debug::Log("Config Loaded!");
    RaiseLoaded();
    // Does nothing while remoteLoaded is false, so after a start on the packaged copy the remote
    // event waits for the loop below.
    RaiseRemoteLoaded(/*guarded=*/true);
    if (remoteLoaded) {
        PublishConfig();
        co_return;
    }

    engine::Debug::Log("Start Load Remote Config!");
    while (true) {
        co_await loadConfig(false);
        if (gaveUp_)
            co_return;
        if (remoteLoaded)
            break;
        co_await engine::WaitForSeconds(kRemoteRetrySeconds);
    }
    engine::Debug::Log("Remote Config Loaded!");
    // Published before the event, so that handlers already find the new configuration in
    // GameConfigHelper.
    PublishConfig();
    RaiseRemoteLoaded(/*guarded=*/false);
}

engine::Routine ConfigManagerBase::loadConfig(bool readLocal) {
    engine::Debug::Log(std::string("Load Config. ReadLocal=") + TrueFalse(readLocal));
    std::string text;

    const std::string url = FormatDownloadUrl(ConfigPlaceholders::Apply(remoteURL_),
                                              ConfigEnvironment::DownloadVersion(),
                                              ConfigEnvironment::CurrentTimeMillis());
    engine::Debug::Log("config url:" + url);
    std::string downloaded;
    std::string error;
    bool usable = false;
    if (url.find("${") != std::string::npos) {
        // No server to ask (the backend is off): fail on the next frame, as a request that
        // cannot start does, the same in every run instead of whenever the network library
        // happens to be ready.
        co_await engine::NextFrame();
        error = "no configuration server";
    } else {
        engine::HttpRequest request = engine::HttpRequest::Get(url);
        request.connectTimeoutSeconds = kDownloadConnectSeconds;
        request.timeoutSeconds = kDownloadTimeoutSeconds;
        request.maxResponseBytes = kMaxDocumentBytes;
        std::shared_ptr<engine::HttpOperation> download =
            engine::HttpClient::Main().Send(std::move(request));
        const float giveUpAt = engine::Time::unscaledTime() + kDownloadGameSeconds;
        co_await engine::WaitUntil(
            [&] { return download->isDone() || engine::Time::unscaledTime() >= giveUpAt; });
        if (!download->isDone()) {
            engine::Debug::LogWarning("config download: no answer within " +
                                      std::to_string(static_cast<int>(kDownloadGameSeconds)) +
                                      " s of game time; giving up on it");
            download->Abort();
        }
        downloaded = download->text();
        error = download->error();
        usable = download->result() == engine::HttpResult::Success && !downloaded.empty();
    }
    if (usable && !CheckGroup(downloaded, &error)) {
        // A captive portal's page, a truncated or foreign document: as if nothing came.
        error = "the answer is not a configuration document: " + error;
        usable = false;
    }
    if (!usable) {
        engine::Debug::Log("error:" + error);
        engine::Debug::Log("text:" + engine::Debug::Preview(downloaded));
        engine::Debug::LogError(error + ", readLocal:" + TrueFalse(readLocal));
        if (!readLocal) {
            co_await engine::NextFrame();
            co_return;
        }
        std::string local = GameConfigHelper::GetLocalAdConfigJson();
        if (local.empty()) {
            engine::Debug::LogError("load config fail!" + error);
            configLoaded = false;
            RaiseFailed();
            co_await engine::NextFrame();
            co_return;
        }
        text = std::move(local);
        configLoaded = true;
        engine::Debug::Log("use local gameconfig!");
    } else {
        configLoaded = true;
        remoteLoaded = true;
        text = downloaded;
    }
    engine::Debug::Log(engine::Debug::Preview(text));
    co_await ParseConfig(std::move(text));
}

// Turns a text into the chosen configuration: read the group, let the outside loader replace it,
// then choose by label.
engine::Routine ConfigManagerBase::ParseConfig(std::string text) {
    if (text.empty())
        co_return;
    std::string error;
    if (!ReadGroup(text, &error)) {
        engine::Debug::LogError("Config document unreadable: " + error);
        // Loading stops for this run: a broken document will not heal by retrying.
        gaveUp_ = true;
        RaiseFailed();
        co_return;
    }
    // Needs both a loader passed to Init and the switch in the document just read, so the document
    // itself can turn the outside loader off.
    if (_configLoader && GroupEnablesConfigLoader()) {
        engine::Debug::Log("Start load config from thirdparty config loader!");
        co_await _configLoader->loadConfig(text, GroupConfigLoaderTimeout());
        const std::string replacement = _configLoader->getConfig();
        engine::Debug::Log("Config load from thirdparty config loader:" + replacement);
        // A replacement that does not parse is only logged; the group read above stays in place
        // and the choice goes on with it.
        if (!ReadReplacementGroup(replacement, &error))
            engine::Debug::LogError("Config from thirdparty config loader unreadable: " + error);
    }
    const std::string storedLabel = ConfigEnvironment::GetUserLabel();
    engine::Debug::Log("UserLabel:" + storedLabel);
    // A stored label found in the group wins, which keeps a player on the same configuration
    // between runs. Otherwise the ratios decide: with ratios 30 and 70 a draw of 45 passes the
    // first sum, 30, and takes the second configuration, whose sum is 100.
    const std::string chosenLabel = ChooseConfig(storedLabel);
    // Stored at once, so the later parse of the downloaded document looks for the label chosen
    // from the packaged one.
    ConfigEnvironment::SetUserLabel(chosenLabel);
    engine::Debug::Log("UserLabel:" + chosenLabel);
    co_await engine::NextFrame();
}

}  // namespace KozuGames::Config
