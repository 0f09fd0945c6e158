/*
 * Stores one NavMeshData as a flat binary file and loads it again only if it was baked from the
 * expected input. Write packs a header (magic, version, input hash, settings, bounds, counts) and
 * the tile into memory, then puts it on disk. Read checks the size, loads the bytes and leaves the
 * decoding to Parse, which takes the fields back in exactly the order Write put them. Values are
 * raw memory copies in the machine's own byte order.
 */
#include "engine/navigation/NavMeshFile.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace peekaboo {

namespace {

// Any change to the fields, their order or their types needs a new kFormatVersion, or older files
// would be read with the wrong layout.
constexpr char kMagic[8] = {'P', 'K', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFormatVersion = 1;
// A level's tile is well under a megabyte; a bigger length is a damaged file.
constexpr std::uint64_t kMaxTileBytes = NavMeshFile::kMaxFileBytes;

class Writer {
  public:
    template <typename T>
    void Put(const T& value) {
        // Fields are packed without padding, so a value may land unaligned (the 8-byte hash sits
        // at offset 12); memcpy copes with that where a cast pointer would not.
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }
    void PutVec3(const Vec3& v) {
        Put(v.x);
        Put(v.y);
        Put(v.z);
    }
    std::vector<unsigned char> bytes;
};

// Walks a view it does not own, so the bytes must outlive it. A failed Get changes neither the
// value nor the position.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value) {
        // at_ never passes the end, so this subtraction cannot wrap around.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetVec3(Vec3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    size_t left() const { return bytes_.size() - at_; }
    const unsigned char* here() const { return reinterpret_cast<const unsigned char*>(bytes_.data()) + at_; }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// The order must match GetSettings field for field: all twelve are plain floats, so a swapped pair
// would load without an error.
void PutSettings(Writer& w, const NavMeshBuildSettings& s) {
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength, s.maxSimplificationError,
                    s.detailSampleDistance, s.detailSampleMaxError}) {
        w.Put(f);
    }
}

bool GetSettings(Reader& r, NavMeshBuildSettings& s) {
    for (float* f : {&s.agentRadius, &s.agentHeight, &s.agentMaxClimb, &s.agentMaxSlope, &s.cellSize,
                     &s.cellHeight, &s.minRegionArea, &s.mergeRegionArea, &s.maxEdgeLength,
                     &s.maxSimplificationError, &s.detailSampleDistance, &s.detailSampleMaxError}) {
        if (!r.Get(*f)) return false;
    }
    return true;
}

}  // namespace

bool NavMeshFile::Write(const std::filesystem::path& path, const NavMeshData& data, std::uint64_t inputHash) {
    Writer w;
    w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
    w.Put(kFormatVersion);
    w.Put(inputHash);
    PutSettings(w, data.settings());
    w.PutVec3(data.boundsMin());
    w.PutVec3(data.boundsMax());
    w.Put(static_cast<std::int32_t>(data.polygonCount()));
    w.Put(static_cast<std::uint64_t>(data.tile().size()));
    w.bytes.insert(w.bytes.end(), data.tile().begin(), data.tile().end());

    std::error_code ec;
    // The error is not looked at here: if the directory is still absent, opening the file below
    // fails and Write returns false.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Written aside and moved into place, so a reader never sees half a file.
    const std::filesystem::path partial = path.string() + ".partial";
    {
        // The inner scope closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.bytes.data()),
                  static_cast<std::streamsize>(w.bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(partial, path, ec);
    return !ec;
}

ReadResult<std::shared_ptr<NavMeshData>> NavMeshFile::Read(const std::filesystem::path& path,
                                                           std::uint64_t inputHash) {
    using Result = ReadResult<std::shared_ptr<NavMeshData>>;
    std::error_code ec;
    // Checked before loading, so an oversized file is turned down without being read into memory.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Result::Failure("missing");
    if (size > kMaxFileBytes)
        return Result::Failure(fmt::format("{} bytes, more than the {} it may have", size, kMaxFileBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result::Failure("missing");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, inputHash);
}

ReadResult<std::shared_ptr<NavMeshData>> NavMeshFile::Parse(std::string_view bytes, std::uint64_t inputHash) {
    using Result = ReadResult<std::shared_ptr<NavMeshData>>;
    Reader r(bytes);
    char magic[sizeof(kMagic)] = {};
    std::uint32_t version = 0;
    std::uint64_t hash = 0;
    // Evaluated left to right: the version is read only after the magic matches, and the hash only
    // under a known version, so a file of another format is not reported as stale.
    if (!r.Get(magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || !r.Get(version) ||
        version != kFormatVersion || !r.Get(hash)) {
        return Result::Failure("not baked navigation data of this version");
    }
    if (hash != inputHash) return Result::Failure("stale (baked from other content)");
    NavMeshBuildSettings settings;
    Vec3 boundsMin(0.0f);
    Vec3 boundsMax(0.0f);
    std::int32_t polygons = 0;
    std::uint64_t tileBytes = 0;
    // The tile must fill the rest of the input exactly, which rejects both cut-off files and
    // trailing bytes: if 1000 bytes are left after the header, tileBytes has to be 1000. The
    // length is settled before the copy below relies on it.
    if (!GetSettings(r, settings) || !r.GetVec3(boundsMin) || !r.GetVec3(boundsMax) || !r.Get(polygons) ||
        !r.Get(tileBytes) || tileBytes == 0 || tileBytes > kMaxTileBytes || tileBytes != r.left()) {
        return Result::Failure("damaged");
    }
    std::vector<unsigned char> tile(r.here(), r.here() + tileBytes);
    // source() is still null in this result; the caller has to set it before carved versions can
    // be baked from it.
    return std::make_shared<NavMeshData>(std::move(tile), boundsMin, boundsMax, settings, polygons);
}

}  // namespace peekaboo
