// Component registry lookups and the checks made on registration.
#include "engine/core/component_registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace hs {

void ComponentRegistry::insert(Entry e) {
    if (auto it = entries_.find(e.name); it != entries_.end()) {
        // The same name with the same type falls through to the silent return; the first entry
        // stays.
        if (it->second.type != e.type)
            Log::error("component type name '" + e.name + "' is registered twice for different types");
        return;
    }
    // Both maps are checked before either is written, so names and types stay one to one.
    if (auto it = namesByType_.find(e.type); it != namesByType_.end()) {
        Log::error("component type '" + e.name + "' is already registered as '" + it->second + "'");
        return;
    }
    namesByType_.emplace(e.type, e.name);
    // The key is copied first because e, its name included, is moved away in the same call.
    std::string name = e.name;
    entries_.emplace(std::move(name), std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup. The returned pointer
    // survives later registrations, as unordered_map doesn't move its elements.
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::nameOf(const Component& component) const {
    // typeid on a polymorphic reference gives the concrete type, so an unregistered subclass
    // yields an empty name, not its base's.
    auto it = namesByType_.find(std::type_index(typeid(component)));
    return it == namesByType_.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& [name, e] : entries_)
        out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace hs
