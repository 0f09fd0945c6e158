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
    // Writes every change since the last save in one transaction. False when the write failed.
    static bool Save();

    static std::optional<Value> GetValue(std::string_view key);
    static const std::map<std::string, Value, std::less<>>& All();
};

}  // namespace peekaboo
