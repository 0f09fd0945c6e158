#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavSystem.h"
#include "game/characters/CageSpot.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/HiderAIController.h"
#include "game/content/LevelLibrary.h"
#include "game/match/LevelTemplate.h"

namespace peekaboo::testing {
namespace {

// Points round `centre` a straight walk from it over the walkable ground.
std::vector<Vec3> OpenRing(const Vec3& centre, float radius) {
    std::vector<Vec3> out;
    for (int i = 0; i < 32; ++i) {
        const float a = 2.0f * math::kPi * float(i) / 32.0f;
        NavMeshHit on;
        NavMeshHit wall;
        const Vec3 p = centre + Vec3(std::sin(a), 0.0f, std::cos(a)) * radius;
        if (NavMesh::SamplePosition(p, on, 0.05f) && !NavMesh::Raycast(centre, on.position, wall))
            out.push_back(on.position);
    }
    return out;
}

// How much of the ring round a cage at `p` stays open: the fewer, the narrower the passage.
int Openness(const Vec3& p) {
    return int(OpenRing(p, CageSpot::kKeepOut + 0.1f).size());
}

bool Connected(const Vec3& a, const Vec3& b) {
    NavMeshPath path;
    return NavMesh::CalculatePath(a, b, path) && path.complete && glm::length(path.corners.back() - b) < 0.2f;
}

float PathLength(const NavMeshPath& path) {
    float length = 0.0f;
    for (size_t i = 0; i + 1 < path.corners.size(); ++i)
        length += glm::length(path.corners[i + 1] - path.corners[i]);
    return length;
}

class CagePassage : public CharacterTest, public ::testing::WithParamInterface<int> {};

// In each shipped level, a computer hider caught in its narrowest doorway or corridor: the
// player's character (kept CageSpot::kKeepOut from the cage) and the computer walkers still get
// from every side of that spot to every other.
TEST_P(CagePassage, ACageCaughtInTheNarrowestPassageLeavesAWayThrough) {
    auto levels = LevelTemplate::LoadFolder(LevelLibrary::DefaultFolder());
    ASSERT_GT(levels.size(), size_t(GetParam()));
    LevelTemplate& level = *levels[size_t(GetParam())];
    const std::shared_ptr<NavMeshData> data = level.BakedNavMesh();
    ASSERT_TRUE(data);
    NavSystem& nav = world().GetSystem<NavSystem>();
    NavMeshDataInstance instance = nav.AddNavMeshData(data);

    // The narrowest spot where a cage would close the way.
    Vec3 narrowest(0.0f);
    int least = std::numeric_limits<int>::max();
    for (float x = data->boundsMin().x; x < data->boundsMax().x; x += 0.5f) {
        for (float z = data->boundsMin().z; z < data->boundsMax().z; z += 0.5f) {
            NavMeshHit on;
            if (!NavMesh::SamplePosition({x, 0.0f, z}, on, 0.05f) || !CageSpot::ClosesPassage(on.position))
                continue;
            const int open = Openness(on.position);
            if (open < least) {
                least = open;
                narrowest = on.position;
            }
        }
    }
    ASSERT_LT(least, std::numeric_limits<int>::max())
        << level.file().fileName << " has no passage a cage closes";
    // Ground round the passage, and which of it reaches which other part close by while nothing
    // stands there.
    std::vector<Vec3> sides;
    for (const float radius : {2.0f, 3.0f, 4.0f, 5.0f}) {
        for (int i = 0; i < 16; ++i) {
            const float a = 2.0f * math::kPi * float(i) / 16.0f;
            NavMeshHit on;
            if (NavMesh::SamplePosition(narrowest + Vec3(std::sin(a), 0.0f, std::cos(a)) * radius, on, 0.05f))
                sides.push_back(on.position);
        }
    }
    std::vector<std::pair<size_t, size_t>> ways;
    for (size_t i = 0; i < sides.size(); ++i) {
        for (size_t j = i + 1; j < sides.size(); ++j) {
            NavMeshPath path;
            if (Connected(sides[i], sides[j]) && NavMesh::CalculatePath(sides[i], sides[j], path) &&
                PathLength(path) < 14.0f)
                ways.emplace_back(i, j);
        }
    }
    ASSERT_FALSE(ways.empty());

    Hider& hider = MakeHider(narrowest);
    NavAgent& agent = hider.sceneObject().AddComponent<NavAgent>();
    hider.sceneObject().AddComponent<HiderAIController>().Setup(hider, agent);
    Step();
    hider.StartGame();
    agent.Warp(narrowest);
    hider.GetCaught();
    const Vec3 cage = hider.transform().position();
    EXPECT_LE(glm::length(cage - narrowest), CageSpot::kMaxShift + 0.2f);

    // The computer walkers go round the cage as it stands; the player's character, wider, too.
    for (const float keepOut : {0.0f, CageSpot::kKeepOut}) {
        const std::uint32_t wide = nav.AddCarve(cage, keepOut);
        for (const auto& [i, j] : ways) {
            // Ground under the keep-out circle itself is not a way anybody takes.
            if (glm::length(sides[i] - cage) < keepOut + 0.3f ||
                glm::length(sides[j] - cage) < keepOut + 0.3f)
                continue;
            EXPECT_TRUE(Connected(sides[i], sides[j]))
                << level.file().fileName << ": caught at (" << narrowest.x << ", " << narrowest.z
                << "), cage at (" << cage.x << ", " << cage.z << "), keep-out " << keepOut << ", from ("
                << sides[i].x << ", " << sides[i].z << ") to (" << sides[j].x << ", " << sides[j].z << ")";
        }
        nav.RemoveCarve(wide);
    }
    instance.Remove();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CagePassage, ::testing::Range(0, 12),
                         [](const auto& info) { return "level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace peekaboo::testing
