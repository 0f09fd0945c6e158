/*
 * Fills the roster from templates, empties it, then lets it find characters that were placed in
 * the scene by hand. The two halves share one roster, so the second also shows that nothing from
 * the first spawn is picked up again.
 */
#include "game/characters/CharacterManager.h"

#include <gtest/gtest.h>

#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class CharacterManagerTest : public testing::EngineTest {
  protected:
    CharacterManager& MakeRoster() {
        SceneObject& object = Create("CharacterManager");
        // The object stays inactive while its templates and lifetime flag are filled in, so the
        // component does not wake up half configured.
        object.SetActive(false);
        CharacterManager& roster = object.AddComponent<CharacterManager>();
        roster.dontDestroyOnLoad = false;
        roster.hiderTemplate = [](Scene& s) {
            SceneObject& body = s.CreateObject("Hider");
            body.tag = "Hider";
            return Ref<Hider>(&body.AddComponent<Hider>());
        };
        roster.seekerTemplate = [](Scene& s) {
            SceneObject& body = s.CreateObject("Seeker");
            body.tag = "Seeker";
            return Ref<Seeker>(&body.AddComponent<Seeker>());
        };
        object.SetActive(true);
        return roster;
    }
};

// Spawn and Clear are exercised by every level load; GetRefs is the way to adopt characters that
// were placed in the scene some other way.
TEST_F(CharacterManagerTest, GetRefsAdoptsTheCharactersInTheScene) {
    CharacterManager& roster = MakeRoster();
    roster.Spawn();
    ASSERT_EQ(roster.hiders.size(), 6u);
    roster.Clear();
    // The step lets the cleared characters leave the scene before GetRefs searches it; leftovers
    // would raise the count above the two hiders placed below.
    Step();
    EXPECT_TRUE(roster.hiders.empty());
    EXPECT_FALSE(roster.seeker);

    Hider& first = Create("Hider").AddComponent<Hider>();
    Hider& second = Create("Hider").AddComponent<Hider>();
    Seeker& placed = Create("Seeker").AddComponent<Seeker>();
    roster.GetRefs();
    ASSERT_EQ(roster.hiders.size(), 2u);
    EXPECT_EQ(roster.hiders[0].Get(), &first);
    EXPECT_EQ(roster.hiders[1].Get(), &second);
    EXPECT_EQ(roster.seeker.Get(), &placed);
}

}  // namespace
}  // namespace peekaboo
