#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/navigation/NavMeshData.h"

namespace peekaboo {

// Baked navigation data on disk, as the build's baker writes it, stamped with the hash of the
// geometry and settings it was baked from (NavMeshBuilder::InputHash). Loading checks the stamp:
// data baked from other content is stale and is not used.
class NavMeshFile {
  public:
    static bool Write(const std::filesystem::path& path, const NavMeshData& data, std::uint64_t inputHash);

    // Null when the file is missing, stale (another input hash) or damaged; `why` says which.
    static std::shared_ptr<NavMeshData> Read(const std::filesystem::path& path, std::uint64_t inputHash,
                                             std::string& why);
    // The same from the file's bytes (read through the asset reader, say).
    static std::shared_ptr<NavMeshData> Parse(std::string_view bytes, std::uint64_t inputHash,
                                              std::string& why);
};

}  // namespace peekaboo
