#pragma once

#include <cstdint>

namespace peekaboo {

// A handle to navigation data added to the current world's NavSystem. Copies name the same data;
// after Remove (through any copy) or the end of the world every copy reads as not valid.
class NavMeshDataInstance {
  public:
    NavMeshDataInstance() = default;
    explicit NavMeshDataInstance(std::uint32_t id) : id_(id) {}

    bool valid() const;
    void Remove();
    std::uint32_t id() const { return id_; }

  private:
    std::uint32_t id_ = 0;
};

}  // namespace peekaboo
