// Roots of persistent groups of scene objects: each is a single instance with no behaviour, so the
// base rule keeps its whole group alive across scene loads and unique.
#pragma once

#include "game/core/singleton.h"

namespace hs::game {

class ManagerParent final : public Singleton<ManagerParent> {
  public:
    const char* typeName() const override { return "ManagerParent"; }
};
class DontDesOnLoad final : public Singleton<DontDesOnLoad> {
  public:
    const char* typeName() const override { return "DontDesOnLoad"; }
};
class DontDesOnLoad2 final : public Singleton<DontDesOnLoad2> {
  public:
    const char* typeName() const override { return "DontDesOnLoad2"; }
};
class DontDesOnLoad3 final : public Singleton<DontDesOnLoad3> {
  public:
    const char* typeName() const override { return "DontDesOnLoad3"; }
};

} // namespace hs::game
