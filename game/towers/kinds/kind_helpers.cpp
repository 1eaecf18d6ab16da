// Shared steps of the producing, pulsing and short-lived tower kinds.
#include "game/towers/kinds/kind_helpers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/const_manager.h"
#include "game/core/game_const_config.h"
#include "game/core/level_state_manager.h"
#include "game/enemies/enemy.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_effects.h"

namespace hs::game::kind_helpers {

namespace {

// Gathers steps that several tower kinds share. Range queries turn the colliders in a circle into
// their owning components, listed without duplicates. Replacement filters the configured base
// towers by a test, picks one at random and hands it to the map registry. The functions keep no
// state of their own: the caller passes its tower and, for decay, its own timer. Where a manager
// is absent, the part that needs it is skipped or a neutral value is returned.
std::vector<Collider2D*> Found(Tower& tower, float radius) {
    std::vector<Collider2D*> found;
    auto* physics = tower.world().getSystem<PhysicsWorld>();
    // A radius of 0 or less finds nothing, without asking the physics world.
    if (!physics || radius <= 0) return found;
    physics->overlapCircle(tower.Position2D(), radius,
                           LayerMask::get(physics->layers(), tower.Data().attackLayer), found);
    return found;
}

// Asks the object of the attached rigidbody first, since a collider may sit on a child of it, and
// only then the collider's own object and its parents. Gives null when neither way leads to a T.
template <class T> T* OwnerOf(Collider2D& collider) {
    if (Rigidbody2D* body = collider.attachedRigidbody())
        if (T* owner = body->gameObject().getComponent<T>()) return owner;
    return collider.gameObject().getComponentInParent<T>();
}

// An owner with several colliders in the circle is listed once, at the place where it was first
// met, so a caller that acts on each entry treats it once.
template <class T> std::vector<T*> InRange(Tower& tower, float radius) {
    std::vector<T*> result;
    for (Collider2D* c : Found(tower, radius))
        if (T* owner = OwnerOf<T>(*c))
            if (std::find(result.begin(), result.end(), owner) == result.end()) result.push_back(owner);
    return result;
}

} // namespace

// The fraction is cut, so 7.8 becomes 7 for the popup, the payment and the result alike. The
// amount is returned even when no level manager was there to take it.
int ProduceMoney(Tower& tower, float value) {
    int amount = static_cast<int>(value);
    if (auto* popups = PopupTextManager::Instance())
        popups->CreateMoneyProducePopup(tower.transform().position(), amount);
    if (auto* level = LevelDataManager::Instance()) level->GainMoney(amount);
    return amount;
}

int ProduceRock(Tower& tower, float value) {
    int amount = static_cast<int>(value);
    if (auto* popups = PopupTextManager::Instance())
        popups->CreateRockProducePopup(tower.transform().position(), amount);
    if (auto* level = LevelDataManager::Instance()) level->GainRock(amount);
    return amount;
}

std::vector<Tower*> TowersInRange(Tower& tower, float radius) {
    return InRange<Tower>(tower, radius);
}

std::vector<Enemy*> EnemiesInRange(Tower& tower, float radius) {
    return InRange<Enemy>(tower, radius);
}

void Decay(Tower& tower, float& timer, int amount) {
    timer -= tower.world().time().deltaTime();
    if (timer < 0) {
        timer += 1;
        tower.GainHp(-amount, TowerDamageType::SelfDamage, nullptr);
    }
}

// The member pointers let the caller name which effect and which sound to use. The visual needs
// both its manager and the config; the shake, the flash and the sound do not depend on it.
void Burst(Tower& tower, TemplateRef VFXConfig::*effect, float radius, std::string AudioConfig::*clip) {
    Vec3 at = tower.transform().position();
    if (auto* vfx = VFXManager::Instance())
        if (const VFXConfig* fx = tower_fx::Effects()) vfx->InitBulletExploseVFX(fx->*effect, at, radius);
    if (auto* screen = ScreenVFXManager::Instance()) {
        screen->ShakeScreen(1, 0.05f);
        screen->Flash(screen->defaultFlashColorLight, 0.06f);
    }
    tower_fx::Sound(clip);
}

// Returns an empty template when there is no config or no base tower passes the test; BuildInPlace
// takes that as nothing to build. Templates without data are left out before the test runs.
TemplateRef PickBaseTower(Tower& tower, const std::function<bool(const TowerData_SO&)>& test) {
    const GameConstConfig* config = ConstManager::GameConfig();
    if (!config) return {};
    std::vector<TemplateRef> candidates;
    for (const TemplateRef& t : config->baseTowers)
        if (const TowerData_SO* data = TowerCatalog::DataOf(tower.world(), t); data && test(*data))
            candidates.push_back(t);
    if (candidates.empty()) return {};
    // The result is used directly as an index, so the upper bound has to be exclusive: three
    // candidates need 0, 1 or 2.
    int pick = tower.world().random().range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(pick)];
}

void BuildInPlace(Tower& tower, const TemplateRef& towerTemplate) {
    auto* registry = MapTowerManager::Instance();
    if (towerTemplate.empty() || !registry) return;
    // An occupied spot is left alone, so the caller's tower must be gone from the registry before
    // this can build.
    if (registry->GetTower(tower.Position2D())) return;
    registry->BuildTower(towerTemplate, tower.Position2D(), false);
}

void TurnInto(Tower& tower, const std::function<bool(const TowerData_SO&)>& test) {
    BuildInPlace(tower, PickBaseTower(tower, test));
}

bool WeatherActive(BuffType type) {
    auto* buffs = LevelBuffEventManager::Instance();
    return buffs && buffs->HasBuff(type);
}

float WeatherParam(BuffType type) {
    auto* buffs = LevelBuffEventManager::Instance();
    return buffs ? buffs->CurrentParam(type, 0) : 0;
}

// Callers pass level - 1, so level 1 reads entry 0. An index outside the list gives null instead
// of reading past its end.
const TowerStateData_SO* StateAt(const StateList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void PulseEffect(Tower& tower) {
    if (auto* vfx = VFXManager::Instance())
        if (const VFXConfig* fx = tower_fx::Effects())
            vfx->InitBulletExploseVFX(fx->thermalTowerExplose, tower.transform().position(),
                                      tower.AttackRange());
}

void CheckPerLevel(Reflector& r, const char* name, size_t size, size_t levels) {
    // Checked only while reading and when the field is present, so a field left out is not
    // reported here. Two entries for three levels is an error; surplus entries pass.
    if (r.reading() && r.has(name) && size < levels)
        r.error(r.pointer() + "/" + name,
                "needs one entry per level (" + std::to_string(levels) + "), has " + std::to_string(size));
}

bool LevelRunning() {
    auto* state = LevelStateManager::Instance();
    // With no state manager the level counts as not running.
    if (!state) return false;
    LevelState s = state->CurrentLevelState();
    return s == LevelState::Preparation || s == LevelState::Fight;
}

} // namespace hs::game::kind_helpers
