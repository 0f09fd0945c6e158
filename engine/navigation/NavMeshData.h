#pragma once

#include <memory>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace peekaboo {

class NavMeshBuilder;

// Baked navigation data of one level: a Detour tile, built once (NavMeshBuilder) and shared by
// every instance of the level's template. Adding it to the NavSystem copies it, so one data can
// be added again and again.
class NavMeshData {
  public:
    NavMeshData(std::vector<unsigned char> tile, const Vec3& boundsMin, const Vec3& boundsMax,
                const NavMeshBuildSettings& settings, int polygonCount)
        : tile_(std::move(tile)),
          boundsMin_(boundsMin),
          boundsMax_(boundsMax),
          settings_(settings),
          polygonCount_(polygonCount) {}

    const std::vector<unsigned char>& tile() const { return tile_; }
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const { return polygonCount_; }
    // The input it was baked from, when known: what carved versions are baked from (data read
    // from a file gets it from whoever checked the file against that input).
    const std::shared_ptr<const NavMeshBuilder>& source() const { return source_; }
    void SetSource(std::shared_ptr<const NavMeshBuilder> source) { source_ = std::move(source); }

  private:
    std::vector<unsigned char> tile_;
    Vec3 boundsMin_;
    Vec3 boundsMax_;
    NavMeshBuildSettings settings_;
    int polygonCount_;
    std::shared_ptr<const NavMeshBuilder> source_;
};

}  // namespace peekaboo
