// Maps the type names that templates use ("SpriteRenderer", "Tower") to factories of components.
//
// There is no process-wide table: each TemplateLibrary (and so each AssetDatabase) owns one registry,
// filled by plain registration functions, one readable list per family:
//
//   void registerRenderComponents(ComponentRegistry& r) {
//       r.registerType<SpriteRenderer>("SpriteRenderer");
//       r.registerType<LineDrawer>("LineDrawer");
//   }
//
// A test builds its own library with just the types it needs, so no test can leave entries behind for
// another. Types derived from Transform (the interface's rect transform) replace the object's transform
// instead of being added beside it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace hs {

class ComponentRegistry {
  public:
    struct Entry {
        std::string name;
        std::type_index type = std::type_index(typeid(void));
        // A free instance on no object, for checking field values without a world. Its reflect()
        // may bind fields only (it has no GameObject).
        std::function<std::unique_ptr<Component>()> create;
        // A new instance on an object (for Transform kinds: the object's replaced transform).
        std::function<Component&(GameObject&)> add;
    };

    // Registers T under `name`. Registering the same pair twice is harmless; a name already taken by
    // another type (or a type under a second name) is a programming error: it is logged and ignored.
    template <class T> void registerType(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "templates hold components only");
        static_assert(std::is_default_constructible_v<T>, "a template component needs a default constructor");
        Entry e;
        e.name = name;
        e.type = std::type_index(typeid(T));
        e.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (std::is_same_v<T, Transform>) {
            e.add = [](GameObject& go) -> Component& { return go.transform(); };
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            e.add = [](GameObject& go) -> Component& { return go.replaceTransform<T>(); };
        } else {
            e.add = [](GameObject& go) -> Component& { return go.addComponent<T>(); };
        }
        insert(std::move(e));
    }

    const Entry* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The registered name of a component's concrete type, or empty when it was never registered.
    std::string nameOf(const Component& component) const;
    // Every registered name, sorted (for messages that list the choices).
    std::vector<std::string> names() const;
    size_t size() const { return entries_.size(); }

  private:
    void insert(Entry e);

    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::type_index, std::string> namesByType_;
};

} // namespace hs
