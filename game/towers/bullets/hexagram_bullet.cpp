// Enemy bullets hitting towers.
#include "game/towers/bullets/hexagram_bullet.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/towers/tower.h"

namespace hs::game {

// Sorts a contact by layer: borders and hills go to the obstacle handling, towers lose health and
// count as a hit, and other layers are ignored.
void HexagramBullet::onTriggerEnter(Collider2D& other) {
    if (bulletState == BulletState::Death) return;
    int layer = other.layer();
    if (layer == borderLayer || layer == hillLayer) {
        HitObstacle(other);
    } else if (layer == towerLayer) {
        Tower* tower = other.gameObject().getComponentInParent<Tower>();
        if (!tower) return;
        // Damage is a negative gain: a power of 12 is passed as -12.
        tower->GainHp(-attackPower, TowerDamageType::EnemyBullet, nullptr);
        AfterHit();
    }
}

} // namespace hs::game
