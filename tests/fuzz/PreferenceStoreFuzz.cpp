/*
 * Writes the input bytes as a database file, opens it as a preference store, reads its values,
 * then saves one value and reopens the store to read it back. An image that cannot be opened is
 * accepted.
 */
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzGame.h"
#include "engine/platform/Preferences.h"

// A preference store image: it opens (or is moved aside and replaced), and what is saved then reads back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using peekaboo::Preferences;
    peekaboo::fuzz::QuietLog();
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("peekaboo-fuzz-store-" + std::to_string(getpid())))
            .string();
    // The folder is shared by the inputs of one process, so files from the previous one must go
    // first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/prefs.sqlite3", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (Preferences::Open(dir)) {
        for (const auto& [key, value] : Preferences::All())
            (void)Preferences::GetString(key);
        Preferences::SetInt("fuzz.saved", 7);
        if (!Preferences::Save()) __builtin_trap();
        Preferences::Close();
        // Closing before this reopen makes the value come from disk, not from memory.
        if (!Preferences::Open(dir) || Preferences::GetInt("fuzz.saved") != 7) __builtin_trap();
    }
    Preferences::Close();
    return 0;
}
