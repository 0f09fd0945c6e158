#pragma once

#include <functional>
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
// A save is durable before it reports success: the commit, the journal's removal included, has
// reached the disk (synchronous=EXTRA), so a power cut after it cannot roll it back.
//
// Bad stores at start-up: a file that cannot be read whole (damaged, not a store, too short, tables
// that are not the store's) is read row by row around the damage, logged with how many values were
// read and how many could not be, moved aside as prefs.sqlite3.corrupt (then .corrupt-2, ..., never
// over an earlier copy) and replaced by a new store holding what was read. Where it cannot be moved
// (a folder that cannot be written), what was read is kept in memory for the run and nothing is
// written. An empty file is a store whose creation was cut short: a new store, not damage. A store
// found damaged by a save, or one that refuses the store's rows, is replaced the same way and the
// values in memory are written to the new one. A store another program holds locked is waited for
// briefly; if it still cannot be read, the run works in memory and never writes it, so the stored
// profile is not replaced by one that was never read. A save that meets a lock waits briefly, fails
// and keeps its changes for the next save; later saves do not wait again until the app's next
// pause or quit.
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
    // Damaged stores moved aside since the store was opened.
    static int SetAsideStores();
    // The app is pausing or quitting: the save of that moment may wait for a lock once more.
    static void AllowLockWait();
    // Called at the start of every save, to put values kept elsewhere in memory into the commit.
    static void SetBeforeSave(std::function<void()> fill);

    static std::optional<Value> GetValue(std::string_view key);
    static const std::map<std::string, Value, std::less<>>& All();
};

}  // namespace peekaboo
