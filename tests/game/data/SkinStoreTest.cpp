/*
 * Checks the unlocked set, a single integer whose decimal digit i, of weight 10^i, stands for skin
 * i, and the check of a stored selection against the number of skins. The arithmetic is tested on
 * plain numbers first, then through Preferences, where each role has its own key.
 */
#include "game/data/SkinStore.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using SkinStoreTest = testing::EngineTest;

TEST_F(SkinStoreTest, EachDecimalDigitIsOneSkin) {
    struct Case {
        std::int32_t set;
        std::vector<int> unlocked;
    };
    const Case cases[] = {
        {0, {}},           {1, {0}},          {101, {0, 2}},
        {1011, {0, 1, 3}}, {1000000000, {9}}, {2, {0}},  // any digit but 0 counts
        {-101, {0, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        // Runs one step past both ends of the ten digits, so -1 and 10 must read as locked.
        for (int i = -1; i <= 10; ++i) {
            if (SkinStore::IsUnlocked(c.set, i)) got.push_back(i);
        }
        EXPECT_EQ(got, c.unlocked) << c.set;
    }
    // INT32_MIN has no positive counterpart in 32 bits, so its sign cannot be dropped by a plain
    // 32-bit negation.
    EXPECT_FALSE(SkinStore::IsUnlocked(INT32_MIN, 10));
}

TEST_F(SkinStoreTest, UnlockingAddsItsWeightOnceAndNeverCarries) {
    // Skin 2 weighs 100, so 1 + 100 = 101. The weight is added only where the digit is still 0.
    EXPECT_EQ(SkinStore::WithUnlocked(1, 2), 101);
    EXPECT_EQ(SkinStore::WithUnlocked(101, 2), 101) << "already in";
    EXPECT_EQ(SkinStore::WithUnlocked(9, 0), 9) << "a 9 would carry into skin 1";
    EXPECT_EQ(SkinStore::WithUnlocked(1, 9), 1000000001);
    EXPECT_EQ(SkinStore::WithUnlocked(1, 10), 1);
    EXPECT_EQ(SkinStore::WithUnlocked(999999999, 9), 1999999999) << "the widest set still fits";

    Preferences::SetInt("UnlockSeeker", 1);
    // Skin 3 weighs 1000, so the stored 1 becomes 1001 and the hiders' key is never created.
    SkinStore::Unlock(SkinRole::Seeker, 3);
    EXPECT_EQ(Preferences::GetInt("UnlockSeeker"), 1001);
    EXPECT_EQ(SkinStore::UnlockedSkins(SkinRole::Seeker, 5), (std::vector<int>{0, 3}));
    EXPECT_FALSE(Preferences::HasKey("UnlockHider"));
}

TEST_F(SkinStoreTest, AStoredSkinPastTheListIsSkinZeroAndStaysStored) {
    Preferences::SetInt("HiderID", 8);
    LogCapture log;
    // Eight skins have the indices 0 to 7, so 8 is the first one past the end. The check only
    // changes the answer, not the preference.
    EXPECT_EQ(SkinStore::SelectedChecked(SkinRole::Hider, 8), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hider skin 8 does not exist (8 skins); skin 0 is used"));
    EXPECT_EQ(Preferences::GetInt("HiderID"), 8);
    EXPECT_EQ(SkinStore::Checked(SkinRole::Seeker, -1, 5), 0);
    EXPECT_EQ(SkinStore::Checked(SkinRole::Seeker, 4, 5), 4);
}

}  // namespace
}  // namespace peekaboo
