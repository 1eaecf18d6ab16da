// Which interface components each object carries, kept by the event system as they are enabled and
// disabled, so the per-frame walks look them up by object instead of casting every component.
#pragma once

#include <unordered_map>

#include "engine/ui/ui_types.h"

namespace hs {

class GameObject;
class LayoutGroup;
class RectMask;

struct UiNode {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Selectable* selectable = nullptr;
    Graphic* graphic = nullptr;
    LayoutGroup* layout = nullptr;
    bool empty() const { return !canvas && !group && !mask && !selectable && !graphic && !layout; }
};

class UiRegistry {
  public:
    // The active and enabled interface components of the object, or null when it has none.
    const UiNode* find(const GameObject& object) const {
        auto it = nodes_.find(&object);
        return it == nodes_.end() ? nullptr : &it->second;
    }

    // The first component of a kind enabled on an object holds that kind's slot.
    template <class T> void add(const GameObject& object, T& component) {
        T*& s = slot(nodes_[&object], static_cast<T*>(nullptr));
        if (!s) s = &component;
    }
    template <class T> void remove(const GameObject& object, T& component) {
        auto it = nodes_.find(&object);
        if (it == nodes_.end()) return;
        T*& s = slot(it->second, static_cast<T*>(nullptr));
        if (s == &component) s = nullptr;
        if (it->second.empty()) nodes_.erase(it);
    }
    size_t size() const { return nodes_.size(); }

  private:
    static Canvas*& slot(UiNode& n, Canvas*) { return n.canvas; }
    static CanvasGroup*& slot(UiNode& n, CanvasGroup*) { return n.group; }
    static RectMask*& slot(UiNode& n, RectMask*) { return n.mask; }
    static Selectable*& slot(UiNode& n, Selectable*) { return n.selectable; }
    static Graphic*& slot(UiNode& n, Graphic*) { return n.graphic; }
    static LayoutGroup*& slot(UiNode& n, LayoutGroup*) { return n.layout; }

    std::unordered_map<const GameObject*, UiNode> nodes_;
};

} // namespace hs
