#pragma once

namespace peekaboo {

// The one way from the splash to the game scene. The start-up paths (the start-up interstitial
// closing, the app-open ad going away or failing to load, the 7 s wait) all leave through here,
// in whatever order their callbacks come: the first loads the game scene, the later ones find
// the splash already left and do nothing, so the game scene loads once a run.
class SplashExit {
  public:
    // The splash is on screen and nobody has asked to leave it yet.
    static bool InSplash();
    // Loads the game scene if still in the splash; true when this call did.
    static bool LoadGameScene();
};

}  // namespace peekaboo
