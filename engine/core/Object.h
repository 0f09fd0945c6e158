#pragma once

#include <memory>

namespace peekaboo {

// Shared between an object and every Ref to it; cleared the moment the object is destroyed, so a
// Ref never follows a pointer into a dead object.
struct Lifeline {
    bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
class Object {
  public:
    Object() : lifeline_(std::make_shared<Lifeline>()) {}
    virtual ~Object() { lifeline_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return lifeline_->alive; }
    const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }

    // Engine use: destruction marks an object dead before it is freed.
    void MarkDead() { lifeline_->alive = false; }

  private:
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace peekaboo
