// Makes the camera's weather effects from their templates.
#include "game/level/buffs/weather_particles.h"

#include "engine/core/game_object.h"
#include "engine/core/template_library.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "game/core/game_content.h"
#include "game/services/camera_controller.h"

namespace hs::game {

namespace {

// The first emitter of each template, made as a child of the camera and stopped; every emitter of a
// template goes into groups, the first leading.
std::vector<ParticleEmitter*> Make(const std::vector<TemplateRef>& refs, GameObject& camera,
                                   std::vector<std::vector<ParticleEmitter*>>& groups) {
    std::vector<ParticleEmitter*> out;
    auto* content = camera.world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    for (const TemplateRef& ref : refs) {
        GameObject* made = library ? library->instantiate(ref, camera.world(), &camera.transform()) : nullptr;
        ParticleEmitter* emitter = made ? made->getComponentInChildren<ParticleEmitter>(true) : nullptr;
        if (made) {
            std::vector<ParticleEmitter*> all;
            made->getComponentsInChildren(all, true);
            for (ParticleEmitter* e : all)
                e->stop(true);
            if (!all.empty()) groups.push_back(all);
        }
        out.push_back(emitter);
    }
    return out;
}

} // namespace

void WeatherParticles::Awake() {
    GameObject& camera = gameObject();
    auto* controller = camera.getComponent<CameraController>();
    if (controller) {
        controller->snowParticle = Make(snowParticle, camera, groups_);
        controller->windParticle = Make(windParticle, camera, groups_);
        controller->stormParticle = Make(stormParticle, camera, groups_);
    }
    heatwave_emitters_ = Make(heatwaveParticle, camera, groups_);
}

void WeatherParticles::update() {
    // The screen effects play and stop the first emitter of a weather; the others follow it.
    for (auto& group : groups_)
        for (size_t i = 1; i < group.size(); ++i) {
            if (group[0]->isPlaying() && !group[i]->isPlaying()) group[i]->play();
            if (!group[0]->isPlaying() && group[i]->isPlaying()) group[i]->stop();
        }
}

void WeatherParticles::EnableHeatwave(int param) {
    heatwave_ = param;
    for (auto* e : heatwave_emitters_)
        if (e) e->stop();
    if (param >= 0 && param < static_cast<int>(heatwave_emitters_.size()) &&
        heatwave_emitters_[static_cast<size_t>(param)])
        heatwave_emitters_[static_cast<size_t>(param)]->play();
}

} // namespace hs::game
