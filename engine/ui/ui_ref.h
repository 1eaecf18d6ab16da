// A reference from one interface component to another object's component, written in templates as a
// path relative to the referring object ("Viewport/Content", "../Group", "" for the object itself).
// It is resolved on first use and holds the object's id, so a destroyed target reads as null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace hs {

// The object at `path` from `from`: segments separated by "/", ".." goes to the parent, other segments
// name a child; a single name without "/" also matches deeper descendants (nearest first).
GameObject* resolveUiPath(GameObject& from, std::string_view path);
// Logs that a reference of `owner` found nothing at `path`.
void warnUnresolvedUiPath(const Component& owner, std::string_view path);
// "Canvas/Panel/Button": the object's names from its root, for messages.
std::string uiObjectPath(const GameObject& object);

template <class T> class UiRef {
  public:
    UiRef() = default;
    explicit UiRef(std::string p) : path(std::move(p)) {}

    std::string path;
    // When true an empty path means "none" instead of the referring object itself.
    bool emptyIsNone = true;

    // Points at the object carrying target (a T; passed as a Component so T may be incomplete here).
    void set(const Component* target) {
        id_ = target ? target->gameObject().id() : 0;
        resolved_ = true;
    }
    void setPath(std::string p) {
        path = std::move(p);
        resolved_ = false;
        id_ = 0;
    }

    T* get(const Component& owner) const {
        if (!resolved_) {
            resolved_ = true;
            id_ = 0;
            if (!(path.empty() && emptyIsNone)) {
                if (GameObject* go = resolveUiPath(owner.gameObject(), path))
                    id_ = go->id();
                else
                    warnUnresolvedUiPath(owner, path);
            }
        }
        if (!id_) return nullptr;
        GameObject* go = owner.world().findById(id_);
        if (!go || go->isDestroyed()) return nullptr;
        return go->template getComponent<T>();
    }
    bool isSet() const { return id_ != 0 || (!resolved_ && !(path.empty() && emptyIsNone)); }

  private:
    mutable uint64_t id_ = 0;
    mutable bool resolved_ = false;
};

} // namespace hs
