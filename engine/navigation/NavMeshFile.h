#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ReadResult.h"
#include "engine/navigation/NavMeshData.h"

namespace peekaboo {

// Baked navigation data on disk, as the build's baker writes it, stamped with the hash of the
// geometry and settings it was baked from (NavMeshBuilder::InputHash). Loading checks the stamp:
// data baked from other content is stale and is not used.
class NavMeshFile {
  public:
    // A level's data is tens of kilobytes; a larger file is damaged and is not read.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    static bool Write(const std::filesystem::path& path, const NavMeshData& data, std::uint64_t inputHash);

    // The error says whether the file is missing, too large, stale (another input hash) or damaged.
    static ReadResult<std::shared_ptr<NavMeshData>> Read(const std::filesystem::path& path,
                                                         std::uint64_t inputHash);
    // The same from the file's bytes (read through the asset reader, say).
    static ReadResult<std::shared_ptr<NavMeshData>> Parse(std::string_view bytes, std::uint64_t inputHash);
};

}  // namespace peekaboo
