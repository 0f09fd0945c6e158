#pragma once

// Names of the stored preference keys that several parts of the game share, and of the two exposed
// audio mixer parameters. Each value is the stored key itself.
struct ConstManager {
    static constexpr const char* UserDataKey = "user_data";
    static constexpr const char* HiderID = "HiderID";
    static constexpr const char* SeekerID = "SeekerID";
    static constexpr const char* UnlockHider = "UnlockHider";
    static constexpr const char* UnlockSeeker = "UnlockSeeker";
    static constexpr const char* HideMode = "HideMode";
    static constexpr const char* SeekMode = "SeekMode";
    static constexpr const char* SOUND = "Sound";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* interstitialAds_Interval = "interstitialAds_Interval";
    static constexpr const char* interstitialAds_MinLevel = "interstitialAds_MinLevel";
    static constexpr const char* taichi_Threshold = "taichi_Threshold";
    static constexpr const char* levelRateData = "levelRateData";
    static constexpr const char* TaichiTroasCache = "TaichiTroasCache";
    static constexpr const char* count_inter_ads = "count_inter_ads";
    static constexpr const char* count_ss = "count_ss";
    static constexpr const char* count_day = "count_day";

    static constexpr const char* MusicVolume = "MusicVolume";
    static constexpr const char* EffectVolume = "EffectVolume";
    // The mixer groups those parameters set the volume of.
    static constexpr const char* MusicGroup = "Music";
    static constexpr const char* EffectsGroup = "Effects";

    // Defaults read when a key is absent.
    static constexpr int DefaultInterstitialInterval = 30;
    static constexpr int DefaultInterstitialMinLevel = 1;
    static constexpr float DefaultTaichiThreshold = 0.01f;
    static constexpr const char* DefaultLevelRateData = "3|10|20";
};
