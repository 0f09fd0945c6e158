#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>

#include "engine/core/Log.h"

namespace peekaboo {

namespace {

struct Store {
    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, Preferences::Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;    // changed since the last save
    std::set<std::string, std::less<>> deleted;  // deleted since the last save
    bool deleteAll = false;
    // The store could not be read at start-up: it is never written this run, so a profile that was
    // never read cannot replace the stored one.
    bool refused = false;
    bool replacing = false;  // a damaged store is being replaced inside a save
    // A save waited for another program's lock and gave up: later saves try once without waiting,
    // until the app's next pause or quit, so the main thread stalls once a moment, not once a save.
    bool lockWaitSpent = false;
    int completedSaves = 0;
    int failedSaves = 0;
    int setAside = 0;
    std::function<void()> beforeSave;
    bool fillingIn = false;
};

Store& S() {
    static Store store;
    return store;
}

const char* TypeName(const Preferences::Value& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

void Mark(std::string_view key) {
    S().dirty.emplace(key);
    S().deleted.erase(std::string(key));
}

template <typename T>
T Read(std::string_view key, T fallback) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    Log::Warning("Preferences: key \"{}\" holds a {}, not the type asked for", key, TypeName(it->second));
    return fallback;
}

}  // namespace

namespace {

// How reading the store at start-up ended.
enum class ReadStatus { Ok, Damaged, Locked, Failed };

constexpr const char* kCreateTable =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

struct ReadOutcome {
    ReadStatus status = ReadStatus::Ok;
    std::string reason;
    // For a damaged store: the values read from it, and those that could not be (when known).
    size_t read = 0;
    size_t lost = 0;
    bool lostKnown = true;
};

ReadStatus StatusOf(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ReadStatus::Locked;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        // Our own statements fail like this only on a file whose tables are not the store's.
        case SQLITE_ERROR:
            return ReadStatus::Damaged;
        default:
            return ReadStatus::Failed;
    }
}

// A save that fails like this will fail the same way every time: the file is damaged, or its tables
// refuse the store's own rows.
bool RefusesWrites(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

ReadOutcome Problem(sqlite3* db, int code) {
    ReadOutcome outcome;
    outcome.status = StatusOf(code);
    outcome.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return outcome;
}

std::string Column(sqlite3_stmt* stmt, int col) {
    const unsigned char* t = sqlite3_column_text(stmt, col);
    // By length, not up to the first NUL: a stored text may hold one.
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(stmt, col)))
             : std::string();
}

// Runs `sql` (binding `arg` to ?1 when given) and hands each row to `row`; every step's result is
// checked, so a damaged page is an error and never the end of the table.
template <typename RowFn>
ReadOutcome Query(sqlite3* db, const char* sql, RowFn row, std::optional<sqlite3_int64> arg = std::nullopt) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Problem(db, rc);
    if (arg) sqlite3_bind_int64(stmt, 1, *arg);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(stmt);
    ReadOutcome outcome = rc == SQLITE_DONE ? ReadOutcome{} : Problem(db, rc);
    sqlite3_finalize(stmt);
    return outcome;
}

// Reads the table's rows one by one, around damage: forward in row order until a damaged page stops
// the scan, backward from the end to the same place, then each row number between the two alone.
// Only rows on damaged pages are lost; the index of keys, read on its own, says how many.
class Salvage {
  public:
    Salvage(sqlite3* db, std::map<std::string, Preferences::Value, std::less<>>& values)
        : db_(db), values_(values) {}

    // Empty when every row was read.
    std::string Run(ReadOutcome& outcome) {
        constexpr const char* kColumns = "SELECT rowid, key, type, value FROM preferences NOT INDEXED ";
        std::optional<sqlite3_int64> last;
        const ReadOutcome forward =
            Query(db_, (std::string(kColumns) + "ORDER BY rowid;").c_str(), [&](sqlite3_stmt* stmt) {
                last = sqlite3_column_int64(stmt, 0);
                Take(stmt);
            });
        if (forward.status == ReadStatus::Ok) {
            outcome.read = keys_.size();
            return {};
        }
        std::optional<sqlite3_int64> first;
        const sqlite3_int64 after = last.value_or(std::numeric_limits<sqlite3_int64>::min());
        Query(
            db_, (std::string(kColumns) + "WHERE rowid > ?1 ORDER BY rowid DESC;").c_str(),
            [&](sqlite3_stmt* stmt) {
                first = sqlite3_column_int64(stmt, 0);
                Take(stmt);
            },
            after);
        // Row numbers start at 1 and grow; a gap is probed up to a bound that keeps a start-up short.
        constexpr sqlite3_int64 kMaxProbes = 100'000;
        const sqlite3_int64 from = last.value_or(0) + 1;
        const sqlite3_int64 to = first ? std::min(*first, from + kMaxProbes) : from + kMaxProbes;
        const std::string probe = std::string(kColumns) + "WHERE rowid = ?1;";
        for (sqlite3_int64 rowid = from; rowid < to; ++rowid)
            Query(
                db_, probe.c_str(), [&](sqlite3_stmt* stmt) { Take(stmt); }, rowid);
        outcome.read = keys_.size();
        // The keys' index is a second copy of every key: those it holds that were not read are lost.
        std::set<std::string, std::less<>> indexed;
        const ReadOutcome index =
            Query(db_, "SELECT key FROM preferences INDEXED BY sqlite_autoindex_preferences_1;",
                  [&](sqlite3_stmt* stmt) { indexed.insert(Column(stmt, 0)); });
        outcome.lostKnown = index.status == ReadStatus::Ok;
        outcome.lost = 0;
        for (const std::string& key : indexed)
            outcome.lost += keys_.count(key) ? 0 : 1;
        return forward.reason;
    }

  private:
    void Take(sqlite3_stmt* stmt) {
        std::string key = Column(stmt, 1);
        const std::string type = Column(stmt, 2);
        if (type == "int") {
            values_[key] = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(stmt, 3),
                                                                      std::numeric_limits<int>::min(),
                                                                      std::numeric_limits<int>::max()));
        } else if (type == "float") {
            values_[key] = static_cast<float>(sqlite3_column_double(stmt, 3));
        } else if (type == "string") {
            values_[key] = Column(stmt, 3);
        } else {
            Log::Error("Preferences: key \"{}\" has unknown type \"{}\"; left untouched", key, type);
        }
        keys_.insert(std::move(key));
    }

    sqlite3* db_;
    std::map<std::string, Preferences::Value, std::less<>>& values_;
    std::set<std::string, std::less<>> keys_;
};

ReadOutcome ReadStore(Store& s, std::map<std::string, Preferences::Value, std::less<>>& values) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    // Shorter than a store's own header: nothing in it can be read. An empty file is a store whose
    // creation never got further (a full disk, a power cut at the first start): a new store.
    if (!ec && size > 0 && size < 100) {
        ReadOutcome outcome;
        outcome.status = ReadStatus::Damaged;
        outcome.reason = fmt::format("the file is {} bytes long", size);
        outcome.lostKnown = false;
        return outcome;
    }
    int rc = sqlite3_open(s.path.c_str(), &s.db);
    if (rc != SQLITE_OK) return Problem(s.db, rc);
    sqlite3_busy_timeout(s.db, Preferences::kOpenWaitMs);
    // A commit is on the disk, the journal's removal included, before a save reports success: with
    // FULL alone the removal can be lost to a power cut and the last save rolled back.
    rc = sqlite3_exec(s.db, "PRAGMA synchronous=EXTRA;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Problem(s.db, rc);
    // The check's own failure ("database disk image is malformed") is damage too, but the rows are
    // still read: most of them usually are readable.
    std::string check;
    const ReadOutcome checked = Query(s.db, "PRAGMA integrity_check;", [&](sqlite3_stmt* stmt) {
        if (!check.empty()) check += "; ";
        check += Column(stmt, 0);
    });
    if (checked.status == ReadStatus::Locked || checked.status == ReadStatus::Failed) return checked;
    if (checked.status != ReadStatus::Ok) check = checked.reason;
    // The store holds its one table and that table's index, made by this code: anything else (other
    // columns, a check or a trigger that refuses rows) is not a store this code can write.
    bool hasTable = false;
    std::string foreign;
    const ReadOutcome schema =
        Query(s.db, "SELECT type, name, sql FROM sqlite_master;", [&](sqlite3_stmt* stmt) {
            const std::string type = Column(stmt, 0);
            const std::string name = Column(stmt, 1);
            if (type == "table" && name == "preferences" && Column(stmt, 2) == kCreateTable) {
                hasTable = true;
            } else if (!(type == "index" && name == "sqlite_autoindex_preferences_1") && foreign.empty()) {
                foreign = fmt::format("{} \"{}\" is not the store's", type, name);
            }
        });
    if (schema.status == ReadStatus::Locked || schema.status == ReadStatus::Failed) return schema;
    if (schema.status == ReadStatus::Ok && check == "ok" && foreign.empty() && !hasTable) {
        rc = sqlite3_exec(s.db, (std::string(kCreateTable) + ";").c_str(), nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? ReadOutcome{} : Problem(s.db, rc);
    }
    ReadOutcome outcome;
    const std::string unread = Salvage(s.db, values).Run(outcome);
    std::string reason;
    if (schema.status != ReadStatus::Ok) {
        reason = schema.reason;
    } else if (!foreign.empty()) {
        reason = foreign;
    } else if (!hasTable) {
        reason = "it has no table of preferences";
    } else if (check != "ok") {
        reason = fmt::format("the store's own check found: {}", check);
    } else if (!unread.empty()) {
        reason = unread;
    }
    if (reason.empty()) return outcome;
    outcome.status = ReadStatus::Damaged;
    outcome.reason = std::move(reason);
    return outcome;
}

// The first of prefs.sqlite3.corrupt, .corrupt-2, ... that does not exist yet.
std::string FreeAsideName(const std::string& path) {
    std::string name = path + ".corrupt";
    for (int n = 2; std::filesystem::exists(name) || std::filesystem::exists(name + "-journal"); ++n)
        name = fmt::format("{}.corrupt-{}", path, n);
    return name;
}

// Moves a damaged store (and any journal of it) aside for recovery; false when it could not be moved.
bool MoveAside(const std::string& path, std::string& aside) {
    aside = FreeAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("Preferences: cannot move the damaged {} aside: {}", path, ec.message());
        return false;
    }
    if (std::filesystem::exists(path + "-journal"))
        std::filesystem::rename(path + "-journal", aside + "-journal", ec);
    return true;
}

}  // namespace

bool Preferences::Open(const std::string& folder) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Store& s = S();
    s.path = (std::filesystem::path(folder) / "prefs.sqlite3").string();
    std::map<std::string, Value, std::less<>> values;
    ReadOutcome outcome = ReadStore(s, values);
    if (outcome.status == ReadStatus::Damaged) {
        sqlite3_close(s.db);
        s.db = nullptr;
        const std::string counted =
            outcome.lostKnown
                ? fmt::format("{} values were read, {} could not be", outcome.read, outcome.lost)
                : fmt::format("{} values were read, how many could not be is unknown", outcome.read);
        std::string aside;
        if (!MoveAside(s.path, aside)) {
            // The folder cannot be written: what was read is kept for this run, and the damaged file
            // stays as it is.
            Log::Error(
                "Preferences: {} cannot be read whole ({}); {}; this run keeps them in memory and "
                "does not write the store",
                s.path, outcome.reason, counted);
            s.values = std::move(values);
            s.refused = true;
            return false;
        }
        ++s.setAside;
        Log::Error("Preferences: {} cannot be read whole ({}); {}; it is kept as {} and a new store is used",
                   s.path, outcome.reason, counted, aside);
        std::map<std::string, Value, std::less<>> none;
        outcome = ReadStore(s, none);
        s.values = std::move(values);
        if (outcome.status == ReadStatus::Ok) {
            // What could be read goes into the new store at once.
            for (const auto& [key, value] : s.values)
                s.dirty.insert(key);
            Save();
            return true;
        }
    }
    if (outcome.status == ReadStatus::Ok) {
        s.values = std::move(values);
        return true;
    }
    if (outcome.status == ReadStatus::Locked) {
        Log::Error(
            "Preferences: {} is locked by another program ({}); this run keeps its changes in memory and "
            "leaves the store as it is",
            s.path, outcome.reason);
    } else {
        Log::Error("Preferences: cannot open {}: {}", s.path, outcome.reason);
    }
    sqlite3_close(s.db);
    s.db = nullptr;
    s.refused = true;
    return false;
}

void Preferences::Close() {
    Store& s = S();
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    s.refused = false;
    s.lockWaitSpent = false;
    s.setAside = 0;
}

bool Preferences::IsOpen() {
    return S().db != nullptr;
}
std::string Preferences::FilePath() {
    return S().path;
}

void Preferences::SetInt(std::string_view key, int value) {
    S().values.insert_or_assign(std::string(key), value);
    Mark(key);
}

void Preferences::SetFloat(std::string_view key, float value) {
    S().values.insert_or_assign(std::string(key), value);
    Mark(key);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    S().values.insert_or_assign(std::string(key), std::string(value));
    Mark(key);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(key, defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    return S().values.find(key) != S().values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    S().dirty.erase(std::string(key));
    S().deleted.emplace(key);
}

void Preferences::DeleteAll() {
    S().values.clear();
    S().dirty.clear();
    S().deleted.clear();
    S().deleteAll = true;
}

std::optional<Preferences::Value> Preferences::GetValue(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    return it->second;
}

const std::map<std::string, Preferences::Value, std::less<>>& Preferences::All() {
    return S().values;
}

namespace {

// A store found damaged while it is written: moved aside like one found damaged at start-up, and a
// new store takes every value held in memory. False when no new store could be made.
bool ReplaceDamagedStore(Store& s, const std::string& reason) {
    sqlite3_close(s.db);
    s.db = nullptr;
    std::string aside;
    if (!MoveAside(s.path, aside)) return false;
    ++s.setAside;
    Log::Error("Preferences: {} cannot be written ({}); it is kept as {} and a new store is used", s.path,
               reason, aside);
    std::map<std::string, Preferences::Value, std::less<>> none;
    if (ReadStore(s, none).status != ReadStatus::Ok) {
        sqlite3_close(s.db);
        s.db = nullptr;
        return false;
    }
    for (const auto& [key, value] : s.values)
        s.dirty.insert(key);
    s.deleted.clear();
    s.deleteAll = false;
    return true;
}

}  // namespace

bool Preferences::Save() {
    Store& s = S();
    // Values kept elsewhere in memory (the profile) go into this commit too, so the store always
    // holds one moment of the game: never a purchase without its payment.
    if (s.beforeSave && !s.fillingIn) {
        s.fillingIn = true;
        s.beforeSave();
        s.fillingIn = false;
    }
    if (!s.db) {
        ++s.failedSaves;
        if (s.refused) Log::Error("Preferences: not saved: {} could not be read at start-up", s.path);
        return false;
    }
    if (s.dirty.empty() && s.deleted.empty() && !s.deleteAll) {
        ++s.completedSaves;
        return true;
    }
    // A save runs on the main thread: it waits briefly for another program's lock, once a pause or
    // quit, then gives up and keeps every change for the next save.
    sqlite3_busy_timeout(s.db, s.lockWaitSpent ? 0 : kSaveWaitMs);
    auto fail = [&s](bool rollback) {
        const int code = sqlite3_extended_errcode(s.db);
        if (RefusesWrites(code)) {
            const std::string reason = sqlite3_errmsg(s.db);
            if (rollback) sqlite3_exec(s.db, "ROLLBACK;", nullptr, nullptr, nullptr);
            // One new store a save: a store that is damaged again at once is left to the next save.
            if (!s.replacing && ReplaceDamagedStore(s, reason)) {
                s.replacing = true;
                const bool saved = Save();
                s.replacing = false;
                return saved;
            }
            ++s.failedSaves;
            return false;
        }
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
            if (!s.lockWaitSpent) {
                Log::Error(
                    "Preferences: {} is locked by another program; the changes are kept and written at the "
                    "next save",
                    s.path);
            }
            s.lockWaitSpent = true;
        } else {
            Log::Error("Preferences: saving {} failed: {}", s.path, sqlite3_errmsg(s.db));
        }
        if (rollback) sqlite3_exec(s.db, "ROLLBACK;", nullptr, nullptr, nullptr);
        ++s.failedSaves;
        return false;
    };
    if (sqlite3_exec(s.db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(false);
    bool ok = true;
    if (s.deleteAll)
        ok = sqlite3_exec(s.db, "DELETE FROM preferences;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* put = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(s.db, "DELETE FROM preferences WHERE key = ?1;", -1, &del, nullptr) == SQLITE_OK;
    ok = ok &&
         sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, ?2, ?3);",
                            -1, &put, nullptr) == SQLITE_OK;
    for (const auto& key : s.deleted) {
        if (!ok) break;
        sqlite3_bind_text(del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE;
        sqlite3_reset(del);
    }
    for (const auto& key : s.dirty) {
        if (!ok) break;
        const Value& v = s.values.at(key);
        sqlite3_bind_text(put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, TypeName(v), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int64(put, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            sqlite3_bind_double(put, 3, static_cast<double>(*f));
        } else {
            const std::string& t = std::get<std::string>(v);
            sqlite3_bind_text(put, 3, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(put);
    if (!ok) return fail(true);
    if (sqlite3_exec(s.db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(true);
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    s.lockWaitSpent = false;
    ++s.completedSaves;
    return true;
}

void Preferences::AllowLockWait() {
    S().lockWaitSpent = false;
}

void Preferences::SetBeforeSave(std::function<void()> fill) {
    S().beforeSave = std::move(fill);
}

int Preferences::SetAsideStores() {
    return S().setAside;
}

int Preferences::CompletedSaves() {
    return S().completedSaves;
}
int Preferences::FailedSaves() {
    return S().failedSaves;
}

}  // namespace peekaboo
