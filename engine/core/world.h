// The world owns every GameObject, the clocks, the random source, the systems of the frame loop and the
// single-instance registrations. A test makes a fresh World; destroying it clears everything.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace hs {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently made world that still lives (single-instance lookups go through it).
    static World* current();

    // --- objects ---
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred: the object (and its subtree) stops updating now and is freed at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Frees everything marked right away; only safe outside iteration (tests, scene unload).
    void flushDestroyed();
    // Marks the root of the object's hierarchy as kept across scene loads.
    void dontDestroyOnLoad(GameObject& object);
    bool isPersistent(const GameObject& object) const;
    // Destroys every root that is not persistent (a scene load calls this).
    void destroySceneObjects();

    // First active object with this name; "A/B" walks child names from a root named A.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findById(uint64_t id) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (auto c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            o->getComponents(out);
        }
        return out;
    }
    // Root objects in creation order.
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }

    // --- single-instance registrations (cleared with the world) ---
    template <class T> T* instance() const {
        auto it = instances_.find(std::type_index(typeid(T)));
        return it == instances_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> void setInstance(T* value) {
        if (value)
            instances_[std::type_index(typeid(T))] = value;
        else
            instances_.erase(std::type_index(typeid(T)));
    }

    // --- systems ---
    template <class T, class... Args> T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        registerSystem(std::type_index(typeid(T)), std::move(s));
        return ref;
    }
    template <class T> T* getSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Gets the system, making a default one on first use.
    template <class T> T& system() {
        if (auto s = getSystem<T>()) return *s;
        return addSystem<T>();
    }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // One frame: early systems, physics steps, updates, late updates, systems (routines, tweens),
    // late destruction, rendering. realDt is the real frame time in seconds.
    void frame(float realDt);
    // Frames run so far.
    int64_t frameCount() const { return time_.frameCount(); }

  private:
    friend class GameObject;
    friend class Component;

    void registerSystem(std::type_index type, std::unique_ptr<System> system);
    void notifyDeactivated(GameObject& object);
    void registerComponent(Component* c);
    // Drops from the walk lists what was destroyed and what started without the walk's hook.
    void pruneWalkLists();
    static int hookOf(int walk);

    static World* current_;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<uint64_t, GameObject*> byId_;
    std::vector<Component*> components_; // every live component
    // The walks, each in the order of components_: those whose class has the hook (fixed update,
    // update, late update), and until it starts, every component (a start comes in the first walk that
    // reaches it, hook or none). Most components of a crowd have no per-tick hook at all. Updates on
    // game time and on real time have lists of their own.
    enum Hook { FixedHook, UpdateHook, LateHook };
    enum Walk { FixedWalk, UpdateWalk, LateWalk, RealUpdateWalk, RealLateWalk, kWalks };
    std::vector<Component*> walkLists_[kWalks];
    std::vector<Component*> unstarted_;
    bool walkListsStale_ = false;
    bool componentsDirty_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    uint64_t nextId_ = 1;

    std::unordered_map<std::type_index, void*> instances_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::unique_ptr<System>> pendingSystems_; // added during a frame; join at the next one
    bool inFrame_ = false;
    void mergePendingSystems();
    std::unordered_map<std::type_index, System*> systemsByType_;

    Time time_;
    Random random_;
    bool tearingDown_ = false;
};

} // namespace hs
