// The screen-wide weather effects on the camera: one effect per weather level of snow, wind, storm and
// heatwave, made from their templates as children of the camera. Snow, wind and storm are handed to the
// camera controller (the screen effects play and stop them there); the heatwave is played from here.
#pragma once

#include <vector>

#include "engine/core/reflect.h"
#include "game/core/singleton.h"

namespace hs {
class ParticleEmitter;
}

namespace hs::game {

class WeatherParticles final : public Singleton<WeatherParticles> {
  public:
    const char* typeName() const override { return "WeatherParticles"; }

    std::vector<TemplateRef> snowParticle, windParticle, stormParticle, heatwaveParticle;

    // Stops every heatwave effect and plays the one at index (none below 0 or past the list).
    void EnableHeatwave(int param);
    void DisableHeatwave() { EnableHeatwave(-1); }
    int HeatwaveIndex() const { return heatwave_; }

    void reflect(Reflector& r) override {
        r.field("snowParticle", snowParticle);
        r.field("windParticle", windParticle);
        r.field("stormParticle", stormParticle);
        r.field("heatwaveParticle", heatwaveParticle);
    }

  protected:
    void Awake() override;
    void update() override;

  private:
    std::vector<std::vector<ParticleEmitter*>> groups_;
    std::vector<ParticleEmitter*> heatwave_emitters_;
    int heatwave_ = -1;
};

} // namespace hs::game
