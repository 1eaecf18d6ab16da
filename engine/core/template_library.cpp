// Template parsing, checking and instantiation.
#include "engine/core/template_library.h"

#include <algorithm>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace hs {

namespace {

// Keeps what follows the last slash: "enemies/Circle" gives "Circle", and a name without a slash
// comes back whole.
std::string lastSegment(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A template root has the empty string as its pointer, which would leave a gap in a message, so it
// is shown as "/".
std::string orRoot(const std::string& pointer) {
    return pointer.empty() ? "/" : pointer;
}

// Reads an optional member into `out` only when it is present and valid. `base` fills what the JSON
// leaves out (a scale given as [x, y] keeps z = 1).
template <class T>
void readOptional(Reflector& r, const char* key, std::optional<T>& out, const FieldOpts& opts = {},
                  T base = T{}) {
    if (!r.has(key)) return;
    T value = base;
    Diagnostics* diag = r.diagnostics();
    // Success is judged by the error count standing still across the read. A member that fails
    // leaves `out` unset, so a bad value in an instance never replaces the one its template gives.
    int before = diag->errorCount();
    r.field(key, value, opts);
    if (diag->errorCount() == before) out = value;
}

// Every "template" reference in a tree, with where it is written.
void collectRefs(const TemplateNode& node, std::vector<const TemplateNode*>& out) {
    // Document order, a node before its children. Only this tree is walked; the trees of the
    // referenced templates are not entered.
    if (!node.ref.empty()) out.push_back(&node);
    for (auto& child : node.children)
        collectRefs(child, out);
}

// {"A", "B", "A"} becomes "A -> B -> A"; an empty chain gives an empty string.
std::string joinChain(const std::vector<std::string>& chain) {
    std::string s;
    for (auto& n : chain)
        s += (s.empty() ? "" : " -> ") + n;
    return s;
}

} // namespace

// State shared by one whole build() recursion. instantiateNode makes a fresh one for each call, so
// the stack starts empty.
struct TemplateLibrary::BuildContext {
    Diagnostics& diag;
    World& world;
    std::vector<std::string> stack; // templates being expanded, outermost first
};

std::string TemplateLibrary::nameForPath(const std::string& path) {
    const std::string ext = ".json";
    // The strict comparison keeps a path that is nothing but ".json" from turning into an empty
    // name. The match is case-sensitive, and a path without the extension is returned unchanged.
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

bool TemplateLibrary::add(const std::string& name, const Json& json, Diagnostics& diag,
                          const std::string& file) {
    // The caller may pass diagnostics that already hold errors, so the result depends only on
    // those added from here on.
    int before = diag.errorCount();
    auto& slot = templates_[name];
    if (!slot) slot = std::make_unique<TemplateDef>();
    // Reuse the same object so pointers handed out earlier stay valid.
    *slot = TemplateDef{};
    slot->name = name;
    slot->file = file.empty() ? name + ".json" : file;
    parseNode(json, slot->file, "", slot->root, diag);
    // A new or replaced template can open or close a loop for any template that reaches it, so all
    // the remembered answers go, not just the one for this name.
    cycleFree_.clear();
    return diag.errorCount() == before;
}

bool TemplateLibrary::addScene(const std::string& path, const Json& json, Diagnostics& diag) {
    int before = diag.errorCount();
    auto& slot = scenes_[path];
    if (!slot) slot = std::make_unique<SceneDef>();
    *slot = SceneDef{};
    slot->path = path;
    if (!json.is_object()) {
        diag.error(path, "/", "expected an object with an \"objects\" list");
        return false;
    }
    Reflector r(json, diag, path);
    // The list is walked by hand below, node by node, and not read as a field.
    r.ignore("objects");
    r.finish();
    auto it = json.find("objects");
    if (it == json.end()) {
        diag.error(path, "/objects", "missing required field");
    } else if (!it->is_array()) {
        diag.error(path, "/objects", "expected a list of objects");
    } else {
        // Sized once up front, so each node is filled in place. An entry that is not an object
        // still takes its slot, which keeps objects[i] in step with /objects/i in the file.
        slot->objects.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            parseNode((*it)[i], path, "/objects/" + std::to_string(i), slot->objects[i], diag);
    }
    return diag.errorCount() == before;
}

// The map holds the definitions through unique_ptr, so the returned pointer survives rehashing. A
// later add() of the same name overwrites the object behind it, including its node tree.
const TemplateDef* TemplateLibrary::find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

const SceneDef* TemplateLibrary::scene(const std::string& path) const {
    auto it = scenes_.find(path);
    return it == scenes_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [name, def] : templates_)
        out.push_back(name);
    // The map's iteration order is unspecified; sorting keeps the order of check()'s messages the
    // same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

void TemplateLibrary::parseNode(const Json& j, const std::string& file, const std::string& pointer,
                                TemplateNode& node, Diagnostics& diag) const {
    // Set before the type test, so even a node that fails to parse knows where it stands.
    node.pointer = pointer;
    if (!j.is_object()) {
        diag.error(file, orRoot(pointer), "expected an object (a template node)");
        return;
    }
    Reflector r(j, diag, file, pointer);
    if (r.has("template")) {
        // Read into a local first: an empty or wrongly typed name is reported and node.ref stays
        // empty, which makes the rest of the code treat the node as a full object.
        std::optional<std::string> ref;
        readOptional(r, "template", ref);
        node.refPointer = pointer + "/template";
        if (ref && ref->empty())
            diag.error(file, node.refPointer, "empty template name");
        else if (ref)
            node.ref = *ref;
    }
    readOptional(r, "name", node.name);
    readOptional(r, "tag", node.tag);
    readOptional(r, "layer", node.layer, {.min = 0, .max = 31});
    readOptional(r, "active", node.active);

    r.ignore("transform");
    if (auto it = j.find("transform"); it != j.end()) {
        std::string tp = pointer + "/transform";
        if (!it->is_object()) {
            diag.error(file, tp, "expected an object with position, rotation and scale");
        } else {
            Reflector tr(*it, diag, file, tp);
            readOptional(tr, "position", node.position);
            readOptional(tr, "rotation", node.rotation);
            readOptional(tr, "scale", node.scale, {}, Vec3::one());
            tr.finish();
        }
    }

    r.ignore("components");
    if (auto it = j.find("components"); it != j.end()) {
        std::string cp = pointer + "/components";
        if (!it->is_array()) {
            diag.error(file, cp, "expected a list of components");
        } else {
            // A bad entry is reported and skipped, so the stored list can be shorter than the JSON
            // one. The pointer is built from the JSON index: if entry 0 is refused, entry 1 is
            // stored first but still reports as /components/1.
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& c = (*it)[i];
                std::string ptr = cp + "/" + std::to_string(i);
                if (!c.is_object()) {
                    diag.error(file, ptr, "expected a component object with a \"type\"");
                    continue;
                }
                auto type = c.find("type");
                if (type == c.end()) {
                    diag.error(file, ptr + "/type", "missing required field");
                    continue;
                }
                if (!type->is_string()) {
                    diag.error(file, ptr + "/type", "expected a component type name");
                    continue;
                }
                // The entry keeps its own copy of the JSON, because the fields are read anew for
                // each check and each instance, after the source document may be gone. The type
                // name is not looked up here, so components can be registered after the templates
                // are added.
                node.components.push_back({type->get<std::string>(), ptr, c});
            }
        }
    }

    r.ignore("children");
    if (auto it = j.find("children"); it != j.end()) {
        std::string cp = pointer + "/children";
        if (!it->is_array()) {
            diag.error(file, cp, "expected a list of objects");
        } else {
            // Resized before the recursion and not grown again, so the reference to children[i]
            // stays valid while that child parses its own subtree.
            node.children.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i)
                parseNode((*it)[i], file, cp + "/" + std::to_string(i), node.children[i], diag);
        }
    }
    r.finish();
}

// ---- checking ----

namespace {

// Reads a component's fields from its JSON object, the same way for checking and for building.
bool readComponentFields(const TemplateNode::ComponentEntry& entryDef, Component& c, const std::string& file,
                         Diagnostics& diag, std::vector<PendingRef>& refs) {
    // Problems go to `diag` without stopping the read. The return value is the "enabled" state,
    // true when the member is absent; the caller decides whether to apply it.
    Reflector r(entryDef.fields, diag, file, entryDef.pointer);
    // References are only collected while reading. The caller hands them to resolveRefs, which
    // lets checking and building share this function and differ only in whether slots are written.
    r.setRefSink(&refs);
    r.ignore("type");
    bool enabled = true;
    if (r.has("enabled")) r.field("enabled", enabled);
    c.reflect(r);
    r.finish();
    return enabled;
}

} // namespace

void TemplateLibrary::resolveRefs(const std::vector<PendingRef>& refs, Diagnostics& diag,
                                  bool writeSlots) const {
    for (auto& ref : refs) {
        // A template reference only has to name a known template; there is no slot to fill, since
        // it is looked up by name when instantiated.
        if (ref.isTemplate) {
            if (!has(ref.path))
                diag.error(ref.file, ref.pointer,
                           "refers to template '" + ref.path + "', which does not exist");
            continue;
        }
        if (ref.isPicture) {
            // Without a database (a bare library in tests) only the files are unknown.
            if (std::string problem = resolver_ ? resolver_->pictureProblem(ref.path) : ""; !problem.empty())
                diag.error(ref.file, ref.pointer, problem);
            continue;
        }
        if (!resolver_) {
            diag.error(ref.file, ref.pointer,
                       "refers to asset '" + ref.path + "', but no asset database is loaded");
            continue;
        }
        // The resolver's text completes the sentence, as in "refers to 'x', which does not exist".
        std::string problem;
        const void* target = resolver_->resolveAsset(ref.path, ref.type, problem);
        if (!target) {
            diag.error(ref.file, ref.pointer, "refers to '" + ref.path + "', which " + problem);
            continue;
        }
        // Checking passes false here because its component is about to be thrown away. A reference
        // that failed above never reaches this line, so its slot keeps what it had.
        if (writeSlots && ref.slot) *ref.slot = target;
    }
}

// For a reference node this covers only the reference itself and the overrides written here. The
// referenced tree is checked under its own name, so its errors are not repeated for every
// instance.
void TemplateLibrary::checkNode(const TemplateNode& node, const std::string& file, Diagnostics& diag) const {
    if (!node.ref.empty() && !has(node.ref))
        diag.error(file, node.refPointer, "refers to template '" + node.ref + "', which does not exist");
    for (auto& entryDef : node.components) {
        const auto* entry = components_.find(entryDef.type);
        if (!entry) {
            diag.error(file, entryDef.pointer + "/type", "unknown component type '" + entryDef.type + "'");
            continue;
        }
        // An override is read into a fresh component as well, not into one carrying the template's
        // values.
        auto scratch = entry->create();
        std::vector<PendingRef> refs;
        readComponentFields(entryDef, *scratch, file, diag, refs);
        resolveRefs(refs, diag, false);
    }
    for (auto& child : node.children)
        checkNode(child, file, diag);
}

bool TemplateLibrary::checkTemplate(const std::string& name, Diagnostics& diag) const {
    int before = diag.errorCount();
    const TemplateDef* def = find(name);
    if (!def) {
        diag.error(name + ".json", "", "no such template");
        return false;
    }
    checkNode(def->root, def->file, diag);
    // Report a cycle at the reference that starts it, in each template that is part of it.
    std::vector<std::string> chain = findCycle(name);
    // The walk may instead run into a loop further down that this template only leads to. That
    // chain begins with another name and is not reported here.
    if (!chain.empty() && chain.front() == name && chain.size() > 1) {
        std::vector<const TemplateNode*> refs;
        collectRefs(def->root, refs);
        std::string where = "/";
        // chain[1] is the template that the first step of the loop goes to, so the first node
        // referring to it is the place to point at. For a template that refers to itself the chain
        // is {A, A} and this finds A's own reference.
        for (auto* n : refs)
            if (n->ref == chain[1]) {
                where = n->refPointer;
                break;
            }
        diag.error(def->file, where, "template cycle: " + joinChain(chain));
    }
    return diag.errorCount() == before;
}

bool TemplateLibrary::check(Diagnostics& diag) const {
    int before = diag.errorCount();
    for (auto& name : names())
        checkTemplate(name, diag);
    std::vector<std::string> paths;
    for (auto& [path, s] : scenes_)
        paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    // Scene nodes need no cycle check of their own: a loop runs through templates only, and every
    // template was checked above.
    for (auto& path : paths)
        for (auto& node : scenes_.at(path)->objects)
            checkNode(node, path, diag);
    return diag.errorCount() == before;
}

// A depth-first walk from `start`: the first loop of references it meets, as a chain that begins and
// ends with the same template (empty when none is reachable).
std::vector<std::string> TemplateLibrary::findCycle(const std::string& start) const {
    // `path` is the branch being walked, `done` holds templates fully explored without meeting a
    // loop. Without `done`, a template shared by many others would be walked again for each of
    // them.
    std::vector<std::string> path;
    std::unordered_set<std::string> done;
    std::vector<std::string> found;
    std::function<bool(const std::string&)> visit = [&](const std::string& name) -> bool {
        const TemplateDef* def = find(name);
        // An unknown template ends the branch; a missing reference is reported elsewhere and is
        // not a loop.
        if (!def) return false;
        path.push_back(name);
        std::vector<const TemplateNode*> refs;
        collectRefs(def->root, refs);
        for (auto* n : refs) {
            auto onPath = std::find(path.begin(), path.end(), n->ref);
            if (onPath != path.end()) {
                // Drops the lead-in before the loop: with path A, B, C and C referring to B, the
                // result is B, C, B and not A, B, C, B.
                found.assign(onPath, path.end());
                found.push_back(n->ref);
                return true;
            }
            if (!done.count(n->ref) && visit(n->ref)) return true;
        }
        path.pop_back();
        done.insert(name);
        return false;
    };
    visit(start);
    return found;
}

// Remembers the walk's answer per name, so repeated instantiation of a template does not search
// its references each time. add() clears the memory.
bool TemplateLibrary::cycleFree(const std::string& name) const {
    auto it = cycleFree_.find(name);
    if (it != cycleFree_.end()) return it->second;
    bool ok = findCycle(name).empty();
    cycleFree_[name] = ok;
    return ok;
}

// ---- building ----

GameObject* TemplateLibrary::instantiate(const std::string& name, World& world, Transform* parent) const {
    Diagnostics diag;
    GameObject* go = instantiate(name, world, parent, diag);
    diag.log();
    return go;
}

GameObject* TemplateLibrary::instantiate(const std::string& name, World& world, Transform* parent,
                                         Diagnostics& diag) const {
    // A bare reference without overrides, so a template asked for by name takes the same route as
    // a reference node in a scene.
    TemplateNode ref;
    ref.ref = name;
    bool wantActive = true;
    GameObject* go = instantiateNode(ref, "", world, parent, diag, true, wantActive);
    if (go) go->setActive(wantActive);
    return go;
}

GameObject* TemplateLibrary::instantiateNode(const TemplateNode& node, const std::string& file, World& world,
                                             Transform* parent, Diagnostics& diag, bool holdInactive,
                                             bool& wantActive) const {
    // Refused before any object is created. This looks only at the node's own reference; a bad one
    // deeper in the node's children is caught in build(), which leaves out that child and keeps
    // the rest.
    if (!node.ref.empty()) {
        if (!has(node.ref)) {
            diag.error(file, node.refPointer, "unknown template '" + node.ref + "'");
            return nullptr;
        }
        if (!cycleFree(node.ref)) {
            diag.error(find(node.ref)->file, "", "template cycle: " + joinChain(findCycle(node.ref)));
            return nullptr;
        }
    }
    BuildContext ctx{diag, world, {}};
    GameObject* go = build(node, file, "GameObject", world, parent, ctx, wantActive);
    // Activation comes last, once the whole tree stands, because it is what lets the hooks run.
    // With holdInactive the caller has to apply wantActive itself.
    if (go && !holdInactive) go->setActive(wantActive);
    return go;
}

GameObject* TemplateLibrary::build(const TemplateNode& node, const std::string& file,
                                   const std::string& defaultName, World& world, Transform* parent,
                                   BuildContext& ctx, bool& wantActive) const {
    GameObject* go = nullptr;
    if (!node.ref.empty()) {
        // Expands the reference by building the template's root first and then falling through to
        // apply this node's overrides to the result. The template's own file is passed down so
        // that messages name the file the fault is written in.
        const TemplateDef* def = find(node.ref);
        if (!def) {
            ctx.diag.error(file, node.refPointer, "unknown template '" + node.ref + "'");
            return nullptr;
        }
        if (std::find(ctx.stack.begin(), ctx.stack.end(), node.ref) != ctx.stack.end()) {
            auto chain = ctx.stack;
            chain.push_back(node.ref);
            ctx.diag.error(file, node.refPointer, "template cycle: " + joinChain(chain));
            return nullptr;
        }
        // On the stack only while that template's tree is built. Popping afterwards lets siblings
        // use the same template again, which is no cycle.
        ctx.stack.push_back(node.ref);
        go = build(def->root, def->file, lastSegment(node.ref), world, parent, ctx, wantActive);
        ctx.stack.pop_back();
        if (!go) return nullptr;
    } else {
        go = &world.createObject(defaultName, parent);
        // Held inactive while it is built, so no hook runs before every component is there.
        go->setActive(false);
        wantActive = true;
    }
    // Runs as the recursion unwinds, so the outermost node has the last word: a template root with
    // layer 3 used by a reference with layer 5 ends up on 5, and one without a layer keeps 3. The
    // active state passes outward in wantActive the same way.
    if (node.name) go->setName(*node.name);
    if (node.layer) go->setLayer(*node.layer);
    if (node.tag) go->setTag(*node.tag);
    if (node.active) wantActive = *node.active;
    Transform& t = go->transform();
    if (node.position) t.setLocalPosition(*node.position);
    if (node.rotation) t.setLocalRotation(*node.rotation);
    if (node.scale) t.setLocalScale(*node.scale);
    addComponents(node, file, *go, ctx);
    addChildren(node, file, *go, ctx);
    return go;
}

void TemplateLibrary::addComponents(const TemplateNode& node, const std::string& file, GameObject& go,
                                    BuildContext& ctx) const {
    // What the referenced template built, by exact type: the n-th entry of a type in a reference node
    // overrides the n-th such component instead of adding another (the object's transform, the first
    // component, included: a rect transform keeps the fields the instance does not give).
    std::vector<Component*> built;
    // Taken before the loop, so components added below are not candidates: two entries of a type
    // the template lacks give two components. For a full node the list stays empty.
    if (!node.ref.empty())
        for (auto& c : go.components())
            built.push_back(c.get());
    for (auto& entryDef : node.components) {
        const auto* entry = components_.find(entryDef.type);
        if (!entry) {
            ctx.diag.error(file, entryDef.pointer + "/type",
                           "unknown component type '" + entryDef.type + "'");
            continue;
        }
        // typeid compares the exact class, so an entry for a base type does not match a derived
        // component. Null marks those already taken, and destroyed ones are passed over.
        auto same = std::find_if(built.begin(), built.end(), [&](Component* c) {
            return c && !c->isDestroyed() && std::type_index(typeid(*c)) == entry->type;
        });
        Component* target = nullptr;
        if (same != built.end()) {
            target = *same;
            *same = nullptr; // taken: a second entry of the type overrides the next one
        }
        Component& c = target ? *target : entry->add(go);
        std::vector<PendingRef> refs;
        bool enabled = readComponentFields(entryDef, c, file, ctx.diag, refs);
        // Done while the component is at hand, since the collected slots lie inside it.
        resolveRefs(refs, ctx.diag, true);
        // An override that does not mention "enabled" keeps the state the template gave.
        if (!target || entryDef.fields.contains("enabled")) c.setEnabled(enabled);
    }
}

void TemplateLibrary::addChildren(const TemplateNode& node, const std::string& file, GameObject& go,
                                  BuildContext& ctx) const {
    // Each child carries its own active state, applied once its subtree is complete. A child that
    // could not be built is skipped and its siblings still follow.
    for (auto& child : node.children) {
        bool childActive = true;
        GameObject* c = build(child, file, "GameObject", ctx.world, &go.transform(), ctx, childActive);
        // The parent is still inactive, so this runs no hooks yet.
        if (c) c->setActive(childActive);
    }
}

} // namespace hs
