#include "game/screens/SpinDialZones.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/screens/WinView.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class SpinDialZonesTest : public testing::EngineTest {};

// The dial's beads run from the needle's left end (x2) to its right end (x5), each in the colour of
// the zone the needle reads at its angle, so all four zones show.
TEST_F(SpinDialZonesTest, BeadsTakeTheColourOfTheZoneUnderThem) {
    SceneObject& spin = Create("Spin");
    SpinDialZones::Add(spin, {0.0f, -100.0f}, 185.0f, WinView::kNeedleSwingDegrees);
    std::vector<const UiImage*> beads;
    for (const Transform* child : spin.transform().children())
        if (const UiImage* image = child->sceneObject().GetComponent<UiImage>()) beads.push_back(image);
    ASSERT_EQ(beads.size(), static_cast<size_t>(SpinDialZones::kBeads));
    EXPECT_EQ(beads.front()->color, SpinDialZones::ZoneColor(2));
    EXPECT_EQ(beads.back()->color, SpinDialZones::ZoneColor(5));
    std::set<int> zones;
    for (int m = 2; m <= 5; ++m) {
        for (const UiImage* bead : beads)
            if (bead->color == SpinDialZones::ZoneColor(m)) zones.insert(m);
    }
    EXPECT_EQ(zones.size(), 4u);
}

}  // namespace
}  // namespace peekaboo
