#pragma once

#include <string>

#include "engine/render/Color.h"

namespace peekaboo {

enum class SkinBodyShape { Capsule, Box, Pear };
enum class SkinHead { Sphere, Box };
enum class SkinEars { None, Round, Pointy, Long };
enum class SkinHat { None, Cap, Cone, Crown, Horns, Bow };

// One character look from assets/skins.json: colours and the few shape choices that make each skin
// recognisable at a glance from across an arena.
struct SkinDescription {
    std::string name;
    // The animation controller the skin's model is driven by.
    std::string controller;
    Color body{1.0f};
    Color belly{1.0f};
    Color accent{1.0f};
    Color eyes{0.13f, 0.13f, 0.13f, 1.0f};
    Color hands{1.0f};
    SkinBodyShape shape = SkinBodyShape::Capsule;
    SkinHead head = SkinHead::Sphere;
    SkinEars ears = SkinEars::None;
    SkinHat hat = SkinHat::None;
    bool tail = false;
    // Multipliers on the standard body, 1.8 tall and 0.5 in radius.
    float height = 1.0f;
    float width = 1.0f;
};

}  // namespace peekaboo
