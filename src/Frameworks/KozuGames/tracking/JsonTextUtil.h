// Files of scrambled JSON records. A record on disk is its text scrambled (UTF-8 bytes
// XORed with the key, then Base64) followed by "\n" and a line break, so records are
// separated by an empty line. The key is the player-data key PLAYER_DATA_ENCRYPT_KEY of
// the app settings (10 decimal digits; the environment can override it like the other
// keys) and never reaches a log.
//
// Appending writes a whole record with one write(2) on a file opened for appending, so a
// process killed at any moment leaves each record either complete or absent. Reading a
// file skips, and logs, a record that does not unscramble or parse; the others are kept.
//
//   JsonTextUtil::Add(path, record);                    // one more record at the end
//   auto records = JsonTextUtil::ReadTextToArray<BatchTrackData>(path);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Json/Json.h"

namespace KozuGames::tracking {

class JsonTextUtil {
  public:
    JsonTextUtil() = delete;

    // The largest file read: a queue that grows past it is read up to there.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // The key in force (the app settings' PLAYER_DATA_ENCRYPT_KEY); empty with an error
    // logged once when the settings have no well-formed key.
    static std::string PlayerDataKey();
    static bool IsWellFormedKey(std::string_view key);

    // Appends one record; does nothing when either is empty. False when it could not be
    // written (the reason is logged).
    static bool Add(const std::string& path, std::string_view data) {
        return WriteData(path, data);
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static bool Add(
        const std::string& path, const T& data) {
        return WriteData(path, engine::Json::ToJson(data));
    }
    static bool WriteData(const std::string& path, std::string_view data);

    // WriteData for one file that takes many records: keeps the file open between them
    // (a file replaced or removed meanwhile is opened afresh by its path).
    class Appender {
      public:
        explicit Appender(std::string path) : path_(std::move(path)) {}
        ~Appender();
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;
        bool Add(std::string_view data);
        // Closes the file; the next Add opens it again. Call after replacing it.
        void Reopen();
        const std::string& path() const { return path_; }

      private:
        std::string path_;
        int fd_ = -1;
    };

    // Replaces the file, at once for every reader, by exactly these records (removes it when
    // there are none). A kill during the call leaves the old file or the new one.
    static bool ReplaceRecords(const std::string& path, const std::vector<std::string>& data);

    // The whole file unscrambled as one text; nullopt when it is absent or damaged.
    static std::optional<std::string> ReadTextData(const std::string& path);
    template <class T>
    static std::optional<T> ReadText(const std::string& path) {
        std::optional<std::string> text = ReadTextData(path);
        if (!text)
            return std::nullopt;
        std::string error;
        std::optional<T> value = engine::Json::FromJson<T>(*text, &error);
        if (!value)
            LogDamaged(path, error);
        return value;
    }

    // Every record's text in file order, damaged ones left out; nullopt when the file is
    // absent.
    static std::optional<std::vector<std::string>> ReadTextDataArray(const std::string& path);
    template <class T>
    static std::optional<std::vector<T>> ReadTextToArray(const std::string& path) {
        std::optional<std::vector<std::string>> texts = ReadTextDataArray(path);
        if (!texts)
            return std::nullopt;
        std::vector<T> values;
        for (const std::string& text : *texts) {
            std::string error;
            if (std::optional<T> value = engine::Json::FromJson<T>(text, &error))
                values.push_back(std::move(*value));
            else
                LogDamaged(path, error);
        }
        return values;
    }

    static bool IsHas(const std::string& path);
    static void DeleteText(const std::vector<std::string>& paths);

    // Scrambles `content` (UTF-8 bytes, Conversion, standard Base64 with padding).
    static std::string EncryptNew(std::string_view content, std::string_view key);
    // The reverse; line breaks in `content` are ignored. nullopt for text that is not
    // Base64 or an empty key.
    static std::optional<std::string> DecryptNew(std::string_view content, std::string_view key);
    // XORs byte i with the low 8 bits of key[i % key length]; an empty key changes nothing.
    static std::string Conversion(std::string_view bytes, std::string_view key);

    // The bytes one record takes on disk.
    static std::string Frame(std::string_view data, std::string_view key);

    static void LogDamaged(const std::string& path, const std::string& why);
};

}  // namespace KozuGames::tracking
