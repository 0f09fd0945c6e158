#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// What a store's saves ask of the file system, in order, as the platform's own file layer does it:
// a journal made with the create flag has its folder synced at its first sync, and a delete asks
// for the folder's sync only when told to.
struct FsEvent {
    enum Kind { Create, Write, Truncate, Sync, Delete, FolderSync } kind;
    std::string name;
    sqlite3_int64 offset = 0;
    std::string bytes;
};

// A layer over the platform's own file layer that does every operation for real and records those
// that change what a power cut leaves behind.
class RecordingFiles {
  public:
    RecordingFiles() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_.iVersion = 2;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "recording";
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        vfs_.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* out) {
            return Real(v)->xAccess(Real(v), n, f, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
            return Real(v)->xFullPathname(Real(v), n, size, out);
        };
        vfs_.xDlOpen = nullptr;
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xRandomness(Real(v), n, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return Real(v)->xCurrentTime(Real(v), t); };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xGetLastError(Real(v), n, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
            return Real(v)->xCurrentTimeInt64(Real(v), t);
        };
        io_.iVersion = 1;
        io_.xClose = [](sqlite3_file* f) {
            const int rc = Inner(f)->pMethods->xClose(Inner(f));
            Of(f).~File();
            return rc;
        };
        io_.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            return Inner(f)->pMethods->xRead(Inner(f), out, n, at);
        };
        io_.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            Self(f).Record({FsEvent::Write, Of(f).name, at, std::string(static_cast<const char*>(data), n)});
            return Inner(f)->pMethods->xWrite(Inner(f), data, n, at);
        };
        io_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            Self(f).Record({FsEvent::Truncate, Of(f).name, size, {}});
            return Inner(f)->pMethods->xTruncate(Inner(f), size);
        };
        io_.xSync = [](sqlite3_file* f, int flags) {
            const int rc = Inner(f)->pMethods->xSync(Inner(f), flags);
            Self(f).Record({FsEvent::Sync, Of(f).name, 0, {}});
            if (Of(f).syncFolder) {
                Of(f).syncFolder = false;
                Self(f).Record({FsEvent::FolderSync, {}, 0, {}});
            }
            return rc;
        };
        io_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Inner(f)->pMethods->xFileSize(Inner(f), size);
        };
        io_.xLock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); };
        io_.xUnlock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); };
        io_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
        };
        io_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
        };
        io_.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
        io_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~RecordingFiles() { sqlite3_vfs_unregister(&vfs_); }

    bool recording = false;
    std::vector<FsEvent> events;

  private:
    // The layer's part of an open file; the platform's own part follows it in the same memory.
    struct File {
        sqlite3_file base{};
        RecordingFiles* owner = nullptr;
        bool syncFolder = false;
        std::string name;
    };

    static sqlite3_vfs* Real(sqlite3_vfs* v) { return static_cast<RecordingFiles*>(v->pAppData)->real_; }
    static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static RecordingFiles& Self(sqlite3_file* f) { return *Of(f).owner; }
    static sqlite3_file* Inner(sqlite3_file* f) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
    }
    void Record(FsEvent e) {
        if (recording) events.push_back(std::move(e));
    }

    static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        RecordingFiles& self = *static_cast<RecordingFiles*>(v->pAppData);
        const bool existed = name && std::filesystem::exists(name);
        f->pMethods = nullptr;
        const int rc = self.real_->xOpen(self.real_, name, Inner(f), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        File& file = *new (f) File{};
        file.owner = &self;
        file.name = name ? std::filesystem::path(name).filename().string() : "";
        const int type = flags & 0x0FFFFF00;
        file.syncFolder = (flags & SQLITE_OPEN_CREATE) &&
                          (type & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL));
        if (name && !existed) self.Record({FsEvent::Create, file.name, 0, {}});
        f->pMethods = &self.io_;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs* v, const char* name, int syncFolder) {
        RecordingFiles& self = *static_cast<RecordingFiles*>(v->pAppData);
        const int rc = self.real_->xDelete(self.real_, name, syncFolder);
        self.Record({FsEvent::Delete, std::filesystem::path(name).filename().string(), 0, {}});
        if (syncFolder) self.Record({FsEvent::FolderSync, {}, 0, {}});
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods io_{};
};

// The files a power cut after the first `count` events leaves, under the strict model: a file's
// bytes are on the disk up to its last sync (or, in the kinder case, every byte written), and a
// name is made, or removed, only when its folder is synced.
std::map<std::string, std::string> AfterPowerCut(const std::vector<FsEvent>& events, size_t count,
                                                 bool unsyncedBytesKept) {
    struct Inode {
        std::string written, synced;
    };
    std::vector<Inode> inodes;
    std::map<std::string, size_t> names, durableNames;
    for (size_t i = 0; i < count; ++i) {
        const FsEvent& e = events[i];
        switch (e.kind) {
            case FsEvent::Create:
                names[e.name] = inodes.size();
                inodes.push_back({});
                break;
            case FsEvent::Write: {
                std::string& bytes = inodes[names.at(e.name)].written;
                const size_t end = static_cast<size_t>(e.offset) + e.bytes.size();
                if (bytes.size() < end) bytes.resize(end, '\0');
                bytes.replace(static_cast<size_t>(e.offset), e.bytes.size(), e.bytes);
                break;
            }
            case FsEvent::Truncate:
                inodes[names.at(e.name)].written.resize(static_cast<size_t>(e.offset));
                break;
            case FsEvent::Sync: {
                Inode& inode = inodes[names.at(e.name)];
                inode.synced = inode.written;
                break;
            }
            case FsEvent::Delete:
                names.erase(e.name);
                break;
            case FsEvent::FolderSync:
                durableNames = names;
                break;
        }
    }
    std::map<std::string, std::string> files;
    for (const auto& [name, inode] : durableNames)
        files[name] = unsyncedBytesKept ? inodes[inode].written : inodes[inode].synced;
    return files;
}

class PreferencesPowerLossTest : public testing::EngineTest {};

// Every save reported as done survives a power cut at any later moment, and the store a cut leaves
// always opens: the files are rebuilt at every point of a recorded run of saves, as the strict
// model says the disk holds them, and opened.
TEST_F(PreferencesPowerLossTest, AnAcknowledgedSaveSurvivesAPowerCutAtEveryPoint) {
    Preferences::Close();
    const std::string folder = dataDir + "/run";
    RecordingFiles files;
    using Values = std::map<std::string, Preferences::Value, std::less<>>;
    // What each save left, and how far the record had got when it returned.
    std::vector<std::pair<size_t, Values>> acknowledged;
    files.recording = true;
    ASSERT_TRUE(Preferences::Open(folder));
    acknowledged.emplace_back(files.events.size(), Preferences::All());
    for (int save = 1; save <= 6; ++save) {
        Preferences::SetInt("coin", save * 10);
        Preferences::SetInt("level", save);
        // A text long enough to move between pages as it grows.
        Preferences::SetString("user_data", std::string(static_cast<size_t>(save) * 1500, 'a' + save));
        if (save % 2 == 0) Preferences::DeleteKey("HiderID");
        if (save % 2 == 1) Preferences::SetInt("HiderID", save);
        ASSERT_TRUE(Preferences::Save());
        acknowledged.emplace_back(files.events.size(), Preferences::All());
    }
    files.recording = false;
    Preferences::Close();

    int cuts = 0;
    int lost = 0;
    int unopenable = 0;
    const std::string check = dataDir + "/after-cut";
    for (size_t cut = 0; cut <= files.events.size(); ++cut) {
        for (bool kept : {false, true}) {
            ++cuts;
            std::filesystem::remove_all(check);
            std::filesystem::create_directories(check);
            for (const auto& [name, bytes] : AfterPowerCut(files.events, cut, kept))
                std::ofstream(std::filesystem::path(check) / name, std::ios::binary) << bytes;
            LogCapture quiet;
            const bool opened = Preferences::Open(check);
            if (!opened || Preferences::SetAsideStores() > 0) {
                ++unopenable;
                ADD_FAILURE() << "a cut after event " << cut << " leaves a store that does not open";
            }
            // The newest save done by the cut, or the one under way then; nothing older.
            size_t done = 0;
            while (done + 1 < acknowledged.size() && acknowledged[done + 1].first <= cut)
                ++done;
            const Values& now = Preferences::All();
            const bool whole = (cut >= acknowledged[0].first && now == acknowledged[done].second) ||
                               (done + 1 < acknowledged.size() && now == acknowledged[done + 1].second) ||
                               (cut < acknowledged[0].first && now.empty());
            if (!whole) {
                ++lost;
                ADD_FAILURE() << "a cut after event " << cut << " of " << files.events.size()
                              << " loses save " << done << (kept ? " (unsynced bytes kept)" : "");
            }
            Preferences::Close();
        }
    }
    EXPECT_EQ(lost, 0) << "of " << cuts << " cuts";
    EXPECT_EQ(unopenable, 0) << "of " << cuts << " cuts";
    RecordProperty("cuts", cuts);
}

}  // namespace
}  // namespace peekaboo
