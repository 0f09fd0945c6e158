#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace peekaboo {

class Scene;

// Scenes by build index and name. A scene is a builder function that fills a fresh Scene; loading
// happens at the end of the frame in which it was asked for, replacing every loaded scene except
// the one that survives scene loads.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    static bool Has(int buildIndex);

    // Deferred to the end of the frame. An unknown scene is logged as an error and ignored.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    // Loads at once; used for the first scene of a run and by tests.
    static void LoadSceneNow(int buildIndex);

    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
    static bool HasPendingLoad();

    // Installs the end-of-frame load on the current World.
    static void Attach();
};

}  // namespace peekaboo
