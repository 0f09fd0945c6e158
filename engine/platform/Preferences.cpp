#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <filesystem>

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

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error("Preferences: {} failed: {}", sql, err ? err : "unknown error");
        sqlite3_free(err);
        return false;
    }
    return true;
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

bool Preferences::Open(const std::string& folder) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Store& s = S();
    s.path = (std::filesystem::path(folder) / "prefs.sqlite3").string();
    if (sqlite3_open(s.path.c_str(), &s.db) != SQLITE_OK) {
        Log::Error("Preferences: cannot open {}: {}", s.path, s.db ? sqlite3_errmsg(s.db) : "out of memory");
        sqlite3_close(s.db);
        s.db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    if (!Exec(s.db, "PRAGMA synchronous=FULL;") ||
        !Exec(s.db,
              "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);")) {
        sqlite3_close(s.db);
        s.db = nullptr;
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM preferences;", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        Log::Error("Preferences: cannot read {}: {}", s.path, sqlite3_errmsg(s.db));
        return false;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(stmt, col);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string key = text(0);
        std::string type = text(1);
        if (type == "int") {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            s.values[key] = static_cast<int>(v);
        } else if (type == "float") {
            s.values[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (type == "string") {
            s.values[key] = text(2);
        } else {
            Log::Error("Preferences: key \"{}\" has unknown type \"{}\"; left untouched", key, type);
        }
    }
    sqlite3_finalize(stmt);
    return true;
}

void Preferences::Close() {
    Store& s = S();
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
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

bool Preferences::Save() {
    Store& s = S();
    if (!s.db) return false;
    if (s.dirty.empty() && s.deleted.empty() && !s.deleteAll) return true;
    if (!Exec(s.db, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    if (s.deleteAll) ok = Exec(s.db, "DELETE FROM preferences;");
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
    if (!ok) {
        Log::Error("Preferences: saving {} failed: {}", s.path, sqlite3_errmsg(s.db));
        Exec(s.db, "ROLLBACK;");
        return false;
    }
    if (!Exec(s.db, "COMMIT;")) {
        Exec(s.db, "ROLLBACK;");
        return false;
    }
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    return true;
}

}  // namespace peekaboo
