#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace peekaboo {

enum class SkinRole { Hider, Seeker };

// The stored skin choices: which skin each role wears ("HiderID", "SeekerID") and which skins are
// unlocked ("UnlockHider", "UnlockSeeker"). An unlocked set is one decimal digit per skin: skin i
// is unlocked when the digit of weight 10^i is not 0, so 1 is skin 0 alone and 101 skins 0 and 2.
// A 32-bit value holds ten digits, hence at most ten skins a role.
class SkinStore {
  public:
    static constexpr int kMaxSkinsPerRole = 10;

    static const char* SelectedKey(SkinRole role);
    static const char* UnlockKey(SkinRole role);
    // "Hider" or "Seeker", for messages.
    static const char* RoleName(SkinRole role);

    // The encoding on a value. A skin outside 0 to 9 is never unlocked; a negative value (never
    // written by the game) is read by its digits.
    static bool IsUnlocked(std::int32_t unlockedSet, int skin);
    // The set with skin added; unchanged when it is already in, so a digit never carries into the
    // next skin's.
    static std::int32_t WithUnlocked(std::int32_t unlockedSet, int skin);

    // The same on the stored values.
    static bool IsUnlocked(SkinRole role, int skin);
    static void Unlock(SkinRole role, int skin);
    // The unlocked skins below `count`, in order.
    static std::vector<int> UnlockedSkins(SkinRole role, int count);

    static std::int32_t Selected(SkinRole role);
    static void Select(SkinRole role, int skin);

    // A skin number that names one of `count` skins, else 0 with a warning (a stale or tampered
    // stored value; the value itself is left alone). With no skins at all any number is kept.
    static std::int32_t Checked(SkinRole role, std::int32_t skin, std::size_t count);
    // The stored choice, checked.
    static std::size_t SelectedChecked(SkinRole role, std::size_t count);
};

}  // namespace peekaboo
