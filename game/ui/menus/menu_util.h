// Small helpers the menus, the world map and the level information panel share: children found by
// path, localized texts and labels set by path.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_ref.h"

namespace hs::game::menus {

// The component T on the object at `path` from the owner ("" is the owner itself), or null.
template <class T> T* FindIn(const Component& owner, const std::string& path) {
    GameObject* go = path.empty() ? &owner.gameObject() : resolveUiPath(owner.gameObject(), path);
    return go ? go->getComponent<T>() : nullptr;
}

inline GameObject* FindObject(const Component& owner, const std::string& path) {
    if (path.empty()) return nullptr;
    return resolveUiPath(owner.gameObject(), path);
}

// The interface rectangle of an object (its transform), or null for a plain object.
inline RectTransform* RectOf(GameObject& go) {
    return dynamic_cast<RectTransform*>(&go.transform());
}

// The text of a term in the current language; the term itself without a table.
inline std::string Localized(World& world, const std::string& term) {
    if (term.empty()) return "";
    if (auto* loc = world.getSystem<Localization>()) return loc->text(term);
    return term;
}

// Puts text on the label at path, when there is one.
inline void SetLabel(const Component& owner, const std::string& path, const std::string& text) {
    if (path.empty()) return;
    if (auto* t = FindIn<Text>(owner, path)) t->setText(text);
}

inline void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace hs::game::menus
