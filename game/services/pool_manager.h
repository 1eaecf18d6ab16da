// The object pool: short-lived objects made from templates are deactivated and reused, never destroyed
// during a level. Objects are grouped under "ObjectPool/<template>Pool" and identified by name.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/reflect.h"
#include "game/core/singleton.h"

namespace hs::game {

class PoolManager final : public Singleton<PoolManager> {
  public:
    const char* typeName() const override { return "PoolManager"; }

    // Queues hold object ids: an object freed with its scene can then never be touched again.
    std::map<std::string, std::deque<uint64_t>> objectPool;
    GameObject* pool = nullptr;

    // An active object made from the template, reused when one is free; parked at (-1000, -1000, 0).
    // Null when the template does not exist.
    GameObject* GetObject(const TemplateRef& templateRef);
    // Queues the object under its name and deactivates it.
    void PushObject(GameObject* object);
    // Forgets every queue and the root: the pooled objects belong to the scene that is left.
    void ClearObject();

  protected:
    void OnDestory() override;
    void Awake() override;

  private:
    uint64_t poolId_ = 0; // the root by id, so a root destroyed with its scene is noticed
    GameObject* Root();
};

} // namespace hs::game
