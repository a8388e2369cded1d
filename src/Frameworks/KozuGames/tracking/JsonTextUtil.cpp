/*
 * Stores texts as scrambled records and reads them back. Writing goes through Frame, which
 * scrambles a text and adds the separator, and then either through an Appender that keeps a
 * descriptor open or through ReplaceRecords, which writes a temporary file and renames it. Reading
 * takes the bytes from ReadBounded and the text from DecryptNew, for the file as one text or line
 * by line. The key comes from PlayerDataKey, and an empty one stops records from being written or
 * unscrambled. After ReplaceRecords an open Appender still holds the old file, so Reopen has to
 * come before its next Add.
 */
#include "Frameworks/KozuGames/tracking/JsonTextUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"

namespace KozuGames::tracking {

namespace {

// The index is the value of the digit, so Sextet must stay the exact inverse of this order: 0 is
// "A", 26 is "a", 52 is "0".
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for a character outside the alphabet. That includes "=", which is how Base64Decode
// refuses padding in the wrong place.
int Sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to full groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts come first because a plain char may be signed: a byte of 0x80 or more would
        // otherwise fill the higher bits of n with ones. "Man" packs to 0x4D616E and comes out as
        // "TWFu".
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 |
                           static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest) {
        // One left-over byte fills two digits and two fill three; "=" makes up the group of four.
        // "M" becomes "TQ==" and "Ma" becomes "TWE=".
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2)
            n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict apart from line breaks: a length that is not a multiple of four, padding before
// the end or a character outside the alphabet is refused.
std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\n' && c != '\r')
            clean += c;
    }
    if (clean.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int pad = 0;
        // Padding is looked for in the last group alone. Anywhere else "=" goes to Sextet and is
        // refused, as it is in the third place when the fourth holds another character.
        if (last && clean[i + 3] == '=')
            pad = clean[i + 2] == '=' ? 2 : 1;
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded places count as zero bits, so n has its full 24 bits and the shifts below fit
            // all three cases. "TQ==" has a pad of 2 and yields the single byte "M".
            const int value = k >= 4 - pad ? 0 : Sextet(static_cast<unsigned char>(clean[i + k]));
            if (value < 0)
                return std::nullopt;
            n = n << 6 | static_cast<uint32_t>(value);
        }
        out += static_cast<char>(n >> 16);
        if (pad < 2)
            out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1)
            out += static_cast<char>(n & 0xff);
    }
    return out;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// write may take fewer bytes than offered, so the view is shortened by what went through and the
// loop goes on; an interrupted call is repeated. On false, some of the bytes may already have been
// written.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::optional<std::string> ReadBounded(const std::string& path) {
    std::error_code ec;
    // An absent file or a directory ends here without a log line. The error_code overload keeps a
    // failed status query from throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::string error;
    std::optional<std::string> text = engine::FileUtil::ReadAllText(path, &error);
    if (!text) {
        engine::Debug::LogError("JsonTextUtil: cannot read " + path + ": " + error);
        return std::nullopt;
    }
    if (text->size() > JsonTextUtil::kMaxFileBytes) {
        engine::Debug::LogError("JsonTextUtil: " + path + " is larger than " +
                                std::to_string(JsonTextUtil::kMaxFileBytes) +
                                " bytes; the rest is not read");
        // Cut at the last record boundary inside the bound.
        const size_t cut = text->rfind("\n\n", JsonTextUtil::kMaxFileBytes);
        // Leaves out the separator at the cut, which the line loop can do without after the last
        // record. With no boundary inside the bound the text becomes empty instead of ending in
        // half a record.
        text->resize(cut == std::string::npos ? 0 : cut);
    }
    return text;
}

}  // namespace

bool JsonTextUtil::IsWellFormedKey(std::string_view key) {
    if (key.size() != 10)
        return false;
    for (char c : key) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string JsonTextUtil::PlayerDataKey() {
    const BuildTools::AppConfig* config = BuildTools::AppConfig::Instance();
    if (config && IsWellFormedKey(config->PLAYER_DATA_ENCRYPT_KEY))
        return config->PLAYER_DATA_ENCRYPT_KEY;
    // exchange returns the former value, so even among several threads just one logs the message.
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        engine::Debug::LogError(
            "JsonTextUtil: the app settings have no PLAYER_DATA_ENCRYPT_KEY of 10 decimal digits");
    }
    return {};
}

// XOR with the same key undoes itself, so both directions share this. With the key "12", byte 0
// meets "1", byte 1 meets "2" and byte 2 meets "1" again.
std::string JsonTextUtil::Conversion(std::string_view bytes, std::string_view key) {
    std::string out(bytes);
    if (key.empty())
        return out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ static_cast<char>(key[i % key.size()] & 0xff));
    return out;
}

std::string JsonTextUtil::EncryptNew(std::string_view content, std::string_view key) {
    return Base64Encode(Conversion(content, key));
}

std::optional<std::string> JsonTextUtil::DecryptNew(std::string_view content,
                                                    std::string_view key) {
    if (key.empty())
        return std::nullopt;
    std::optional<std::string> bytes = Base64Decode(content);
    if (!bytes)
        return std::nullopt;
    return Conversion(*bytes, key);
}

std::string JsonTextUtil::Frame(std::string_view data, std::string_view key) {
    std::string record = EncryptNew(data, key);
    // Base64Encode puts no line breaks in its output, so an empty line can't occur inside a
    // record. ReadTextDataArray and the cut in ReadBounded rely on that.
    record += "\n\n";
    return record;
}

void JsonTextUtil::LogDamaged(const std::string& path, const std::string& why) {
    engine::Debug::LogError("JsonTextUtil: a damaged record in " + path + " was skipped: " + why);
}

bool JsonTextUtil::WriteData(const std::string& path, std::string_view data) {
    Appender appender(path);
    return appender.Add(data);
}

JsonTextUtil::Appender::~Appender() {
    Reopen();
}

void JsonTextUtil::Appender::Reopen() {
    if (fd_ >= 0)
        ::close(fd_);
    // Makes the next Add open the path again and keeps the destructor from closing the same
    // descriptor twice.
    fd_ = -1;
}

bool JsonTextUtil::Appender::Add(std::string_view data) {
    if (path_.empty() || data.empty())
        return false;
    const std::string key = PlayerDataKey();
    // Frame would take an empty key and merely Base64-encode the text, so the record is refused
    // before that.
    if (key.empty())
        return false;
    const std::string record = Frame(data, key);
    if (fd_ < 0)
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        engine::Debug::LogError("JsonTextUtil: cannot open " + path_ + ": " + ErrnoText());
        return false;
    }
    // A single write on an appending descriptor: a killed process leaves the record whole
    // or absent.
    if (!WriteAll(fd_, record)) {
        engine::Debug::LogError("JsonTextUtil: cannot append to " + path_ + ": " + ErrnoText());
        Reopen();
        return false;
    }
    engine::Debug::Log("===========Save data success. textPath:" + path_);
    return true;
}

bool JsonTextUtil::ReplaceRecords(const std::string& path, const std::vector<std::string>& data) {
    // No records means no file, not an empty one.
    if (data.empty()) {
        std::string error;
        if (engine::FileUtil::Delete(path, &error))
            return true;
        engine::Debug::LogError("JsonTextUtil: cannot delete " + path + ": " + error);
        return false;
    }
    const std::string key = PlayerDataKey();
    if (key.empty())
        return false;
    std::string bytes;
    for (const std::string& text : data)
        bytes += Frame(text, key);
    // A rename over the old file: whoever reads sees the old records or the new ones. The
    // data need not reach the disk first; a killed process loses nothing the kernel holds.
    static std::atomic<unsigned> counter{0};
    // The process id keeps two processes apart and the counter two calls within one. The file lies
    // beside its target because rename can't cross file systems.
    const std::string temporary =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Debug::LogError("JsonTextUtil: cannot create " + temporary + ": " + ErrnoText());
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    // Taken before close, which may change errno.
    const std::string why = written ? std::string() : ErrnoText();
    ::close(fd);
    // The rename is tried only after a complete write, so a failure leaves the old file as it was.
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::Debug::LogError("JsonTextUtil: cannot replace " + path + ": " +
                                (written ? ErrnoText() : why));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Meant for a file with one record: Base64Decode drops the line breaks at its end, so what
// ReplaceRecords wrote for a single text comes back as that text.
std::optional<std::string> JsonTextUtil::ReadTextData(const std::string& path) {
    std::optional<std::string> text = ReadBounded(path);
    if (!text)
        return std::nullopt;
    const std::string key = PlayerDataKey();
    std::optional<std::string> plain = DecryptNew(*text, key);
    if (!plain)
        LogDamaged(path, "not a scrambled text");
    return plain;
}

std::optional<std::vector<std::string>> JsonTextUtil::ReadTextDataArray(const std::string& path) {
    std::optional<std::string> text = ReadBounded(path);
    if (!text)
        return std::nullopt;
    const std::string key = PlayerDataKey();
    std::vector<std::string> records;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // substr reads npos as "to the end", but remove_prefix would not, so a last line without a
        // line break needs its own case.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (std::optional<std::string> plain = DecryptNew(line, key))
            records.push_back(std::move(*plain));
        else
            LogDamaged(path, "not a scrambled text");
    }
    return records;
}

bool JsonTextUtil::IsHas(const std::string& path) {
    return engine::FileUtil::Exists(path);
}

void JsonTextUtil::DeleteText(const std::vector<std::string>& paths) {
    // A failed deletion is logged and the remaining paths are still handled.
    for (const std::string& path : paths) {
        std::string error;
        if (IsHas(path) && !engine::FileUtil::Delete(path, &error))
            engine::Debug::LogError("JsonTextUtil: cannot delete " + path + ": " + error);
    }
}

}  // namespace KozuGames::tracking
