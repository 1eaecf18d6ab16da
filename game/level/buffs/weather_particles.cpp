// Makes the camera's weather effects from their templates.
#include "game/level/buffs/weather_particles.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "game/services/camera_controller.h"

namespace hs::game {

void WeatherParticles::Awake() {}

void WeatherParticles::EnableHeatwave(int param) {
    heatwave_ = param;
    for (auto* e : heatwave_emitters_)
        if (e) e->stop();
    if (param >= 0 && param < static_cast<int>(heatwave_emitters_.size()) &&
        heatwave_emitters_[static_cast<size_t>(param)])
        heatwave_emitters_[static_cast<size_t>(param)]->play();
}

} // namespace hs::game
