/*
 * Keeps each role's worn skin and unlocked set in Preferences, under the keys SelectedKey and
 * UnlockKey choose. The overloads taking a set only do arithmetic; those taking a role wrap them
 * in a read or write. Nothing here calls Preferences::Save.
 */
#include "game/data/SkinStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/ConstManager.h"

namespace peekaboo {

const char* SkinStore::SelectedKey(SkinRole role) {
    return role == SkinRole::Hider ? ConstManager::HiderID : ConstManager::SeekerID;
}

const char* SkinStore::UnlockKey(SkinRole role) {
    return role == SkinRole::Hider ? ConstManager::UnlockHider : ConstManager::UnlockSeeker;
}

const char* SkinStore::RoleName(SkinRole role) {
    return role == SkinRole::Hider ? "Hider" : "Seeker";
}

bool SkinStore::IsUnlocked(std::int32_t unlockedSet, int skin) {
    if (skin < 0 || skin >= kMaxSkinsPerRole) return false;
    // Digits of the decimal text, counted from the right; wide enough for the lowest value's magnitude.
    const std::int64_t value = unlockedSet;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    const int length = static_cast<int>(digits.size());
    // For set 101, skin 2 reads the leftmost digit, 1, and is unlocked; skin 1 reads the 0 in the
    // middle. A skin beyond the last digit is locked.
    return skin < length && digits[static_cast<size_t>(length - 1 - skin)] != '0';
}

std::int32_t SkinStore::WithUnlocked(std::int32_t unlockedSet, int skin) {
    if (skin < 0 || skin >= kMaxSkinsPerRole || IsUnlocked(unlockedSet, skin)) return unlockedSet;
    // Weight becomes 10^skin: adding skin 2 to set 1 adds 100 and gives 101.
    std::int32_t weight = 1;
    for (int i = 0; i < skin; ++i)
        weight *= 10;
    // With skin 9 locked the set is below 10^9, so the sum always fits.
    return static_cast<std::int32_t>(unlockedSet + weight);
}

bool SkinStore::IsUnlocked(SkinRole role, int skin) {
    return IsUnlocked(Preferences::GetInt(UnlockKey(role), 0), skin);
}

void SkinStore::Unlock(SkinRole role, int skin) {
    Preferences::SetInt(UnlockKey(role), WithUnlocked(Preferences::GetInt(UnlockKey(role), 0), skin));
}

std::vector<int> SkinStore::UnlockedSkins(SkinRole role, int count) {
    // Read once, so the whole list comes from the same set.
    const std::int32_t set = Preferences::GetInt(UnlockKey(role), 0);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        if (IsUnlocked(set, i)) out.push_back(i);
    }
    return out;
}

std::int32_t SkinStore::Selected(SkinRole role) {
    return Preferences::GetInt(SelectedKey(role), 0);
}

void SkinStore::Select(SkinRole role, int skin) {
    Preferences::SetInt(SelectedKey(role), skin);
}

std::int32_t SkinStore::Checked(SkinRole role, std::int32_t skin, std::size_t count) {
    // The sign is tested before the cast, which would turn a negative number into a huge one.
    if (count == 0 || (skin >= 0 && static_cast<std::size_t>(skin) < count)) return skin;
    Log::Warning("{} skin {} does not exist ({} skins); skin 0 is used, {} is left as it is", RoleName(role),
                 skin, count, SelectedKey(role));
    return 0;
}

std::size_t SkinStore::SelectedChecked(SkinRole role, std::size_t count) {
    // With 5 skins, a stored 7 gives 0 and a stored 4 gives 4.
    return static_cast<std::size_t>(Checked(role, Selected(role), count));
}

}  // namespace peekaboo
