// The bullet family's registry: every bullet class under its template type name.
#pragma once

namespace hs {
class ComponentRegistry;
}

namespace hs::game {

void registerBulletComponents(ComponentRegistry& registry);

} // namespace hs::game
