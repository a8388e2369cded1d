// Whether this is a development build, for log lines meant only for developers. A
// runtime switch rather than a compile-time one, so tests and the automation can turn it
// either way; it starts on in debug builds (no NDEBUG) and off otherwise.
#pragma once

namespace frameworks {

class DevelopmentBuild {
  public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

}  // namespace frameworks
