// The parameters of a tracked event: text values under unique keys, kept in the order
// they were first set (trackers and the report server see them in that order). A value
// may be null: the analytics SDK receives it as the empty text, trackers as it is.
//
//   TrackParameters parameters{{"ScreenWidth", "1080"}, {"ScreenHeight", "1920"}};
//   parameters.Set("position", std::nullopt);
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KozuGames::tracking {

class TrackParameters {
  public:
    using Value = std::optional<std::string>;
    using Entry = std::pair<std::string, Value>;

    TrackParameters() = default;
    TrackParameters(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries)
            Set(entry.first, entry.second);
    }

    // Replaces the value of a known key in place; a new key goes last.
    void Set(std::string_view key, Value value) {
        if (Value* existing = FindMutable(key))
            *existing = std::move(value);
        else
            entries_.emplace_back(std::string(key), std::move(value));
    }

    // Null when the key is absent (a present key may still hold a null value).
    const Value* Find(std::string_view key) const {
        for (const Entry& entry : entries_)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const TrackParameters&) const = default;

  private:
    Value* FindMutable(std::string_view key) {
        for (Entry& entry : entries_)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace KozuGames::tracking
