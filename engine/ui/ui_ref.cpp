// Path lookup for references between interface objects.
#include "engine/ui/ui_ref.h"

#include "engine/core/log.h"

namespace hs {

// Walks the transform tree to turn a template path into an object, and builds the reverse, a
// root-to-object path, for warnings. A lone name goes to Transform::find, while a path with a
// slash is followed one segment at a time through direct children, so "A/B" needs A right under
// the start.
GameObject* resolveUiPath(GameObject& from, std::string_view path) {
    if (path.empty() || path == ".") return &from;
    if (path.find('/') == std::string_view::npos && path != "..") {
        Transform* t = from.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    Transform* cur = &from.transform();
    size_t start = 0;
    // start may equal the size: after "A/" the last segment is empty and is skipped, leaving A as
    // the result.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") {
            // Stepping above the root makes cur null, which ends the walk with null.
            cur = cur->parent();
        } else if (!part.empty() && part != ".") {
            Transform* next = nullptr;
            for (auto* c : cur->children())
                if (c->gameObject().name() == part && !c->gameObject().isDestroyed()) {
                    next = c;
                    break;
                }
            cur = next;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return cur ? &cur->gameObject() : nullptr;
}

std::string uiObjectPath(const GameObject& object) {
    std::string out = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        out = t->gameObject().name() + "/" + out;
    return out;
}

void warnUnresolvedUiPath(const Component& owner, std::string_view path) {
    Log::warning(std::string(owner.typeName()) + " on '" + uiObjectPath(owner.gameObject()) +
                 "': no object at '" + std::string(path) + "'");
}

} // namespace hs
