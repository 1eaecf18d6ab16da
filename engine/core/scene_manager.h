// Scenes loaded by number, asynchronously over frames: the current scene's objects go, the new scene's
// roots are built a few per frame and then woken together.
//
//   auto load = world.system<SceneManager>().loadSceneAsync(2);   // (added with the library and list)
//   load->onCompleted([] { ... });          // or, in a timed sequence: co_await waitUntil([&] { return
//   load->isDone(); })
//
// The scene list is content/scenes/scenes.json: {"scenes": ["scenes/main_menu.json", ...]}, where the
// position is the scene's number (0 main menu, 1 world map, 2 battle, 3 tech map). A scene file is
// {"objects": [ template nodes ]} (see template_library.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/system.h"
#include "engine/core/template_library.h"

namespace hs {

// The list of scene files by number, as read from content/scenes/scenes.json.
struct SceneList {
    std::vector<AssetRef<SceneDef>> scenes;
    void reflect(Reflector& r) { r.field("scenes", scenes, {.required = true}); }
    std::vector<std::string> paths() const;
};

// The progress of one scene load; shared between the manager and whoever waits for it.
class SceneLoad {
  public:
    int sceneIndex() const { return index_; }
    const std::string& scenePath() const { return path_; }
    bool isDone() const { return done_; }
    // The load was refused (unknown number or scene file); it is done and nothing was unloaded.
    bool failed() const { return failed_; }
    // 0 when asked, the share of roots built while building, 1 when done.
    float progress() const { return progress_; }
    // Runs `callback` once the load is done (at once if it already is).
    void onCompleted(std::function<void()> callback);

  private:
    friend class SceneManager;
    void finish(bool failed);

    int index_ = -1;
    std::string path_;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
    std::vector<std::function<void()>> callbacks_;
};

class SceneManager : public System {
  public:
    static constexpr int kDefaultRootsPerFrame = 8;

    SceneManager(const TemplateLibrary& library, std::vector<std::string> scenePaths,
                 int rootsPerFrame = kDefaultRootsPerFrame);

    // Asks for scene `index`. On the next frame the non-persistent roots are destroyed; on the frames
    // after, the scene's roots are built (inactive) a few per frame; then they are all activated in file
    // order and the load is done. Loads asked while one runs wait their turn. An unknown number or a
    // scene file missing from the library fails at once and unloads nothing.
    std::shared_ptr<SceneLoad> loadSceneAsync(int index);
    // The number of the last scene that finished loading, -1 before any.
    int activeScene() const { return activeScene_; }
    bool isLoading() const { return !queue_.empty(); }
    int sceneCount() const { return static_cast<int>(paths_.size()); }
    const std::string& scenePath(int index) const { return paths_.at(static_cast<size_t>(index)); }

    // Scene loading goes first in the frame, before input and physics.
    int order() const override { return -1000; }
    void earlyUpdate() override;

  private:
    enum class Step { Unload, Build, Activate };
    struct Built {
        uint64_t id;
        bool wantActive;
    };

    const TemplateLibrary& library_;
    std::vector<std::string> paths_;
    int rootsPerFrame_;
    int activeScene_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> queue_; // front is the load in progress
    Step step_ = Step::Unload;
    size_t nextRoot_ = 0;
    std::vector<Built> built_;
};

} // namespace hs
