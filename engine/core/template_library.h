// Object templates: JSON object trees, addressed by name, that build GameObjects with their components.
//
// A template is named by its file's path relative to content/ without ".json" ("enemies/Circle").
// File format (every member optional unless said otherwise):
//
//   {
//     "name": "Circle",                      // object name; the root defaults to the last part of the
//                                            // template name, other objects to "GameObject"
//     "layer": 3,                            // 0..31
//     "active": true,
//     "tag": "",
//     "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},   // local values
//     "components": [
//       {"type": "SpriteRenderer", "enabled": true, "shape": "circle", ...fields bound by reflect()}
//     ],
//     "children": [ {...the same form...},
//                   {"template": "other/Template", "name": "Override", "transform": {...}} ]
//   }
//
// A node with "template" builds that template in its place; its "name", "layer", "active", "tag" and the
// members of "transform" it gives override the referenced root's. Each of its "components" of a type the
// referenced root already has overrides that component (the n-th entry of a type the n-th component of
// exactly that type; the fields and "enabled" it leaves out keep the template's values); the others, and
// its "children", are added after the referenced ones. The root of a template file may itself be such a
// reference (a variant). Cycles of references are refused.
//
// Component fields are read with the component's reflect(); TemplateRef fields must name a template of
// this library and AssetRef<T> fields resolve through the AssetResolver (the asset database), both when
// instantiating and when checking. Every problem names the file and the JSON pointer.
//
// Scene files are node lists of the same form: {"objects": [ node, ... ]}.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/diagnostics.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {

class World;
class GameObject;
class Transform;

// Finds the data assets that AssetRef fields of components point at (the asset database implements it).
class AssetResolver {
  public:
    virtual ~AssetResolver() = default;
    // The asset at `path` if it holds a `type`; else nullptr, and `problem` says why ("does not exist",
    // "is a SoundList file, not a TowerData").
    virtual const void* resolveAsset(const std::string& path, std::type_index type,
                                     std::string& problem) const = 0;
    // Empty when `picture` names a shape or an image file; otherwise what is wrong with it. A resolver
    // that knows no files (a test's) takes every picture.
    virtual std::string pictureProblem(const std::string& /*picture*/) const { return ""; }
};

// One node of a parsed tree: a full object, or a reference to another template with overrides.
struct TemplateNode {
    std::string pointer;    // JSON pointer of this node within its file ("" for a template root)
    std::string ref;        // the "template" member; empty for a full node
    std::string refPointer; // pointer of that member, for messages
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<float> rotation;
    std::optional<Vec3> scale;
    struct ComponentEntry {
        std::string type;
        std::string pointer; // of the component object
        Json fields;         // the whole component object ("type" and "enabled" included)
    };
    std::vector<ComponentEntry> components;
    std::vector<TemplateNode> children;
};

struct TemplateDef {
    std::string name; // "enemies/Circle"
    std::string file; // "enemies/Circle.json"
    TemplateNode root;
};

struct SceneDef {
    std::string path; // "scenes/battle.json"
    std::vector<TemplateNode> objects;
};

class TemplateLibrary {
  public:
    TemplateLibrary() = default;
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    ComponentRegistry& components() { return components_; }
    const ComponentRegistry& components() const { return components_; }
    // Without a resolver, an AssetRef field that names an asset is an error.
    void setResolver(const AssetResolver* resolver) { resolver_ = resolver; }
    const AssetResolver* resolver() const { return resolver_; }

    // Parses a template (its structure only; see check() for fields and references). A template of the
    // same name is replaced. Returns false if the structure had errors (what parsed is still kept, so
    // references to it do not cascade into more errors).
    bool add(const std::string& name, const Json& json, Diagnostics& diag, const std::string& file = "");
    bool addScene(const std::string& path, const Json& json, Diagnostics& diag);

    bool has(const std::string& name) const { return templates_.count(name) != 0; }
    const TemplateDef* find(const std::string& name) const;
    const SceneDef* scene(const std::string& path) const;
    std::vector<std::string> names() const; // sorted
    // "enemies/Circle.json" -> "enemies/Circle".
    static std::string nameForPath(const std::string& path);

    // Checks every template and scene without a world: component types, every field read into a throwaway
    // instance, template and asset references, cycles. Returns false on any error.
    bool check(Diagnostics& diag) const;
    bool checkTemplate(const std::string& name, Diagnostics& diag) const;

    // Builds the template's tree under `parent`. Every component of every object is added before any
    // awake runs; hooks run only if the result is active in the hierarchy. Returns nullptr (and builds
    // nothing) for an unknown template or a cycle; field problems are reported and the fields keep their
    // defaults. The overload without Diagnostics writes the problems to the log.
    GameObject* instantiate(const std::string& name, World& world, Transform* parent = nullptr) const;
    GameObject* instantiate(const std::string& name, World& world, Transform* parent,
                            Diagnostics& diag) const;
    GameObject* instantiate(const TemplateRef& ref, World& world, Transform* parent = nullptr) const {
        return instantiate(ref.name, world, parent);
    }

    // Builds one node (a scene root). With holdInactive the root is left inactive and `wantActive` tells
    // the state to give it later, so a scene can wake all its roots together.
    GameObject* instantiateNode(const TemplateNode& node, const std::string& file, World& world,
                                Transform* parent, Diagnostics& diag, bool holdInactive,
                                bool& wantActive) const;

  private:
    struct BuildContext;
    void parseNode(const Json& j, const std::string& file, const std::string& pointer, TemplateNode& node,
                   Diagnostics& diag) const;
    GameObject* build(const TemplateNode& node, const std::string& file, const std::string& defaultName,
                      World& world, Transform* parent, BuildContext& ctx, bool& wantActive) const;
    void addComponents(const TemplateNode& node, const std::string& file, GameObject& go,
                       BuildContext& ctx) const;
    void addChildren(const TemplateNode& node, const std::string& file, GameObject& go,
                     BuildContext& ctx) const;
    void checkNode(const TemplateNode& node, const std::string& file, Diagnostics& diag) const;
    // Resolves references read from component fields; writes AssetRef slots when they are given.
    void resolveRefs(const std::vector<PendingRef>& refs, Diagnostics& diag, bool writeSlots) const;
    // The reference chain that leads from `name` back to itself, or empty when there is none.
    std::vector<std::string> findCycle(const std::string& name) const;
    bool cycleFree(const std::string& name) const;

    ComponentRegistry components_;
    const AssetResolver* resolver_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<TemplateDef>> templates_;
    std::unordered_map<std::string, std::unique_ptr<SceneDef>> scenes_;
    mutable std::unordered_map<std::string, bool> cycleFree_; // cleared whenever a template changes
};

} // namespace hs
