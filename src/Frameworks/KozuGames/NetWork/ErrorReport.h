// Posts every error written to the log on the main thread, with the device's identity, to
// the error-report endpoint ("/MusicError" under the errorReportServer app setting) when
// the remote configuration switches error reports on. At most one report per 0.1 s: an
// error closer than that to the previous one (reported or not) is dropped, so a steady
// stream of errors posts only its first. Posts run on the report worker (ReportWorker),
// never on the main thread.
//
//   ErrorReport::DoSomething();   // once the first scene has loaded
//   ErrorReport::Shutdown();      // when the app stops: waits 0.3 s at most
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"

namespace KozuGames::Net {

class ErrorReport {
  public:
    ErrorReport() = delete;

    static constexpr float messageUpdateSendInterval = 0.1f;  // seconds
    static constexpr int timeOut = 5000;                      // milliseconds
    static constexpr const char* kPath = "/MusicError";

    // Monotonic seconds; tests set their own.
    using Clock = std::function<double()>;

    // Init(), then listen to the log; logs "错误日志汇报系统初始化".
    static void DoSomething();
    // Builds the device block of every report.
    static void Init();
    static void CSLogErrorHandler(const std::string& condition, const std::string& stackTrace,
                                  engine::LogLevel logType);
    static void AddError(const std::string& condition, const std::string& stackTrace);
    static void HttpPost(const std::string& url, const std::vector<uint8_t>& payload, int timeOut);

    // The endpoint from the app settings, or empty when there is no usable one.
    static std::string ReportUrl();
    // The report text of one error (the device block, the time, the error).
    static std::string ReportText(const std::string& condition, const std::string& stackTrace);

    // Stops listening and stops the worker: posts get kShutdownGraceSeconds to finish, then
    // the one in hand is cancelled and the rest dropped.
    static void Shutdown();
    static constexpr double kShutdownGraceSeconds = 0.3;
    // Shutdown() and forgets every state (tests, the app's stop).
    static void Reset();
    static void SetClock(Clock clock);

    static bool isSelfError;
    static std::map<std::string, std::string> errDic;
    static std::string userInfo;
};

}  // namespace KozuGames::Net
