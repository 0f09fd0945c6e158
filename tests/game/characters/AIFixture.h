#pragma once

#include <functional>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDataInstance.h"
#include "engine/navigation/NavSystem.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/HidePositionManager.h"
#include "support/DemoArena.h"

namespace peekaboo::testing {

// The demo arena (30 x 30, an inner wall along x = 0 with a door gap at z = 10) with its navigation
// data and a few hiding points, for the computer drivers.
class AITest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        SceneObject& arena = DemoArena{}.Build(*scene);
        navData = world().GetSystem<NavSystem>().AddNavMeshData(DemoArena::BakeNavMesh(arena));
        ASSERT_TRUE(navData.valid());
    }

    void SetHidePoints(const std::vector<Vec3>& points) {
        SceneObject& root = Create("HidePoints");
        root.SetActive(false);
        for (const Vec3& p : points) {
            SceneObject& point = Create("Point");
            point.transform().SetParent(&root.transform(), false);
            point.transform().SetLocalPosition(p);
        }
        root.AddComponent<HidePositionManager>();
        root.SetActive(true);
        hidePoints = points;
    }

    // Runs frames until `done` holds or `seconds` have passed; returns the seconds it took.
    double StepUntil(const std::function<bool()>& done, double seconds) {
        double t = 0.0;
        while (!done() && t < seconds) {
            Step();
            t += 0.02;
        }
        return t;
    }

    // Horizontal distance to the nearest hiding point of index `index`.
    float FromPoint(const Vec3& p, int index) const {
        const Vec3 d = p - hidePoints[static_cast<size_t>(index)];
        return glm::length(Vec2(d.x, d.z));
    }

    NavMeshDataInstance navData;
    std::vector<Vec3> hidePoints;
};

}  // namespace peekaboo::testing
