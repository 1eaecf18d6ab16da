// A named node of the scene tree: a Transform, owned components, an active flag and a layer.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace hs {

class World;

class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Physics and rendering layer number (see the layer table in content/config/).
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnable/onDisable over the subtree whose activity changes, parents before children.
    void setActive(bool active);
    // Marked for destruction at the end of the frame (it no longer updates or is found).
    bool isDestroyed() const { return pendingDestroy_; }

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Takes ownership of a component made elsewhere (the template instantiator).
    Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    template <class T> T* getComponent() const {
        if constexpr (std::is_base_of_v<Transform, T>)
            if (auto t = dynamic_cast<T*>(transform_)) return t;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T> void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    // This object first, then its descendants depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto t = getComponent<T>()) return t;
        for (auto* child : transform_->children())
            if (auto t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (auto* child : transform_->children())
            child->gameObject().getComponentsInChildren(out, includeInactive);
    }
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Swap the Transform for a subclass (the interface's rect transform), keeping parent and children.
    template <class T> T& replaceTransform() {
        static_assert(std::is_base_of_v<Transform, T>);
        auto t = std::make_unique<T>();
        T& ref = *t;
        swapTransform(std::move(t));
        return ref;
    }

  private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, uint64_t id);

    Component& attach(std::unique_ptr<Component> c);
    void swapTransform(std::unique_ptr<Transform> t);
    void refreshActive(bool parentActive);
    void setActiveInHierarchy(bool on);
    void componentsChanged();
    void markDestroyed();

    World* world_;
    std::string name_;
    std::string tag_;
    uint64_t id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    Transform* transform_ = nullptr; // owned: always components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace hs
