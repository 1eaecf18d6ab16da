// Pool queues by object name, template instantiation on a miss.
#include "game/services/pool_manager.h"

#include "engine/core/log.h"
#include "engine/core/template_library.h"
#include "game/core/game_content.h"

namespace hs::game {

void PoolManager::Awake() {
    ClearObject();
}

GameObject* PoolManager::Root() {
    // The root goes with the scene; look it up by id so a stale pointer is never used.
    GameObject* root = poolId_ ? world().findById(poolId_) : nullptr;
    if (!root || root->isDestroyed()) {
        root = &world().createObject("ObjectPool");
        poolId_ = root->id();
    }
    pool = root;
    return root;
}

GameObject* PoolManager::GetObject(const TemplateRef& templateRef) {
    const std::string& name = templateRef.name;
    auto& queue = objectPool[name];
    // Objects destroyed behind the pool's back (a scene change) are dropped from the queue.
    auto alive = [this](uint64_t id) {
        GameObject* o = world().findById(id);
        return o && !o->isDestroyed();
    };
    while (!queue.empty() && !alive(queue.front()))
        queue.pop_front();
    if (queue.empty()) {
        auto* content = world().getSystem<GameContent>();
        const TemplateLibrary* library = content ? content->templates() : nullptr;
        GameObject* made = library ? library->instantiate(name, world()) : nullptr;
        if (!made) {
            Log::warning("PoolManager: no template named '" + name + "'");
            return nullptr;
        }
        made->setName(name);
        PushObject(made);
        GameObject* root = Root();
        // Template names hold "/", which find() reads as a path; the group name uses "_" instead.
        std::string groupName = name + "Pool";
        for (char& c : groupName)
            if (c == '/') c = '_';
        Transform* group = nullptr;
        for (Transform* child : root->transform().children())
            if (child->gameObject().name() == groupName) group = child;
        if (!group) group = &world().createObject(groupName, &root->transform()).transform();
        made->transform().setParent(group);
    }
    GameObject* object = world().findById(queue.front());
    queue.pop_front();
    object->transform().setPosition({-1000, -1000, 0});
    object->setActive(true);
    return object;
}

void PoolManager::PushObject(GameObject* object) {
    if (!object) return;
    objectPool[object->name()].push_back(object->id());
    object->setActive(false);
}

void PoolManager::ClearObject() {
    objectPool.clear();
    pool = nullptr;
    poolId_ = 0;
}

void PoolManager::OnDestory() {
    ClearObject();
    Singleton::OnDestory();
}

} // namespace hs::game
