#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace peekaboo {

// The key-value preference store: typed int, float and string values kept in memory and written to
// one SQLite file (`prefs.sqlite3`, table preferences(key, type, value)) by Save, in one
// transaction, so a crash never leaves a half-written store. Reading a key stored with another type
// returns the default and logs a warning.
//
// Bad stores at start-up: a file that cannot be read whole (damaged, not a store, too short) is
// logged, moved aside as prefs.sqlite3.corrupt (then .corrupt-2, ..., never over an earlier copy)
// and replaced by a new store; a store found damaged by a save is replaced the same way and the values
// in memory are written to the new one. A store another program holds locked is waited for briefly; if it
// still cannot be read, the run works in memory and never writes it, so the stored profile is not
// replaced by one that was never read. A save that meets a lock waits briefly, fails and keeps its
// changes for the next save.
class Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    // Opens (or creates) the store in `folder`; reads every stored value. Returns false on failure,
    // after which the store works in memory only.
    static bool Open(const std::string& folder);
    static void Close();
    static bool IsOpen();
    static std::string FilePath();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // How long opening and saving wait for another program's lock.
    static constexpr int kOpenWaitMs = 2000;
    static constexpr int kSaveWaitMs = 500;

    // Writes every change since the last save in one transaction. False when the write failed
    // (the changes are then kept for the next save).
    static bool Save();
    // Saves that ended with the store up to date, and saves that failed, since the program started.
    static int CompletedSaves();
    static int FailedSaves();

    static std::optional<Value> GetValue(std::string_view key);
    static const std::map<std::string, Value, std::less<>>& All();
};

}  // namespace peekaboo
