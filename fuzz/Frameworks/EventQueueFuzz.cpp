// Arbitrary bytes as the own tracker's queue file, read the way the tracker reads it at
// start: never a crash; every record kept must read back as a queued event and survive
// being written out again (what a batch acknowledgement does) unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"
#include "Frameworks/KozuGames/tracking/JsonTextUtil.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"

using KozuGames::tracking::BatchTrackData;
using KozuGames::tracking::JsonTextUtil;
using KozuGames::tracking::KozuDataTracker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        ::setenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY", "3141592653", 1);
        engine::Debug::SetConsoleEnabled(false);
        return (std::filesystem::temp_directory_path() /
                ("fuzz-event-queue-" + std::to_string(::getpid()) + ".json"))
            .string();
    }();
    // Half the inputs as they are, half as plain records framed the way the tracker writes.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] % 2 == 1) {
        std::string framed;
        std::string_view rest(bytes);
        rest.remove_prefix(1);
        while (!rest.empty()) {
            const size_t cut = rest.find('\x1e');
            framed += JsonTextUtil::Frame(rest.substr(0, cut), JsonTextUtil::PlayerDataKey());
            rest.remove_prefix(cut == std::string_view::npos ? rest.size() : cut + 1);
        }
        bytes = std::move(framed);
    }
    if (!engine::FileUtil::WriteAllTextAtomic(path, bytes))
        std::abort();
    const std::vector<std::string> queue = KozuDataTracker::ReadQueueFile(path);
    for (const std::string& record : queue) {
        if (!BatchTrackData::Parse(record))
            std::abort();
    }
    if (!JsonTextUtil::ReplaceRecords(path, queue))
        std::abort();
    if (KozuDataTracker::ReadQueueFile(path) != queue)
        std::abort();
    for (const std::string& record : queue) {
        const std::string again = BatchTrackData::Parse(record)->ToJson();
        if (BatchTrackData::Parse(again)->ToJson() != again)
            std::abort();
    }
    JsonTextUtil::DeleteText({path});
    return 0;
}
