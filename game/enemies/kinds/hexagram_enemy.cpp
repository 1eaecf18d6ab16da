// The hexagram kinds' data.
#include "game/enemies/kinds/hexagram_enemy.h"

namespace hs::game {

void HexagramEnemy::reflect(Reflector& r) {
    Enemy::reflect(r);
    ReflectBullets(r);
    r.field("bulletSpeed", bulletSpeed, {.min = 0});
}

} // namespace hs::game
