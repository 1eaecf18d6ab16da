// Scene loading over frames.
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace hs {

std::vector<std::string> SceneList::paths() const {
    std::vector<std::string> out;
    for (auto& s : scenes)
        out.push_back(s.path);
    return out;
}

// An empty callback is dropped here, because calling an empty std::function throws.
void SceneLoad::onCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_)
        callback();
    else
        callbacks_.push_back(std::move(callback));
}

void SceneLoad::finish(bool failed) {
    done_ = true;
    failed_ = failed;
    progress_ = 1;
    // The list is moved out and done_ is already set, so a callback that adds another one has it
    // run at once and doesn't change the vector being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks)
        cb();
}

SceneManager::SceneManager(const TemplateLibrary& library, std::vector<std::string> scenePaths,
                           int rootsPerFrame)
    : library_(library), paths_(std::move(scenePaths)), rootsPerFrame_(std::max(1, rootsPerFrame)) {}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int index) {
    auto load = std::make_shared<SceneLoad>();
    load->index_ = index;
    if (index < 0 || index >= sceneCount()) {
        Log::error("scene " + std::to_string(index) + " does not exist (the scene list has " +
                   std::to_string(sceneCount()) + ")");
        // The caller doesn't hold the load yet, so no callback waits here; one added later runs at
        // once.
        load->finish(true);
        return load;
    }
    load->path_ = paths_[static_cast<size_t>(index)];
    if (!library_.scene(load->path_)) {
        Log::error("scene " + std::to_string(index) + " ('" + load->path_ + "') was not loaded");
        load->finish(true);
        return load;
    }
    queue_.push_back(load);
    return load;
}

void SceneManager::earlyUpdate() {
    // Each frame does one step for the front load. With 8 roots per frame, a scene of 20 takes one
    // frame to unload, three to build and one to activate.
    if (queue_.empty()) return;
    auto load = queue_.front();
    World& w = world();
    // Not checked for null: loadSceneAsync queues a load only after finding its scene in the
    // library.
    const SceneDef* scene = library_.scene(load->path_);

    switch (step_) {
    case Step::Unload:
        // The old objects go at the end of this frame; building starts on the next one, so a new
        // single-instance copy never meets a registration that is about to go away.
        w.destroySceneObjects();
        built_.clear();
        nextRoot_ = 0;
        step_ = Step::Build;
        return;
    case Step::Build: {
        Diagnostics diag;
        // nextRoot_ carries over between frames, and a root that could not be built still counts,
        // so one bad node can't stall the load.
        for (int n = 0; n < rootsPerFrame_ && nextRoot_ < scene->objects.size(); ++n, ++nextRoot_) {
            bool wantActive = true;
            GameObject* go = library_.instantiateNode(scene->objects[nextRoot_], scene->path, w, nullptr,
                                                      diag, true, wantActive);
            // Ids are kept instead of pointers because a root may be gone before the Activate
            // step.
            if (go) built_.push_back({go->id(), wantActive});
        }
        diag.log();
        // For 20 roots, 8 per frame, this gives 0.4, 0.8 and 1, the last cut to 0.99 below. An
        // empty scene would divide by zero, so it gets 1 directly.
        load->progress_ = scene->objects.empty()
                              ? 1.0f
                              : static_cast<float>(nextRoot_) / static_cast<float>(scene->objects.size());
        if (nextRoot_ >= scene->objects.size()) step_ = Step::Activate;
        // Keep "done" strictly for after activation.
        load->progress_ = std::min(load->progress_, 0.99f);
        return;
    }
    case Step::Activate:
        // Waking waits until all roots are built, so the first one woken can already find the
        // others in the world.
        for (auto& b : built_) {
            // A root may have been destroyed by someone else while it waited.
            GameObject* go = w.findById(b.id);
            if (go && !go->isDestroyed()) go->setActive(b.wantActive);
        }
        built_.clear();
        activeScene_ = load->index_;
        step_ = Step::Unload;
        // The manager is ready for the next load before the callbacks run: a callback sees the new
        // activeScene() and may call loadSceneAsync itself. The local shared_ptr keeps the load
        // alive after it leaves the queue.
        queue_.erase(queue_.begin());
        load->finish(false);
        return;
    }
}

} // namespace hs
