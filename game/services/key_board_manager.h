// Turns every key that went down this frame into a KeyPressedEvent with the key's name, and lets a
// full-screen panel swallow everything but "Escape" while it is open.
#pragma once

#include "engine/core/reflect.h"
#include "game/core/singleton.h"

namespace hs::game {

class KeyBoardManager final : public Singleton<KeyBoardManager> {
  public:
    const char* typeName() const override { return "KeyBoardManager"; }

    // While true only "Escape" is passed on (the level menu, the information panel and the tower
    // selection set it while they are open).
    bool ignoreInput = false;
    // While true together with ignoreInput, "Escape" is swallowed too.
    bool ignoreESC = false;

    bool IgnoreInput() const { return ignoreInput; }
    void IgnoreInput(bool value) { ignoreInput = value; }
    bool IgnoreESC() const { return ignoreESC; }
    void IgnoreESC(bool value) { ignoreESC = value; }

    void reflect(Reflector& r) override {
        r.field("ignoreInput", ignoreInput);
        r.field("ignoreESC", ignoreESC);
    }

  protected:
    void update() override;
    bool updatesOnRealTime() const override { return true; }
};

} // namespace hs::game
