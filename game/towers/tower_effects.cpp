// Tower access to effects, sounds, popups and cost rates.
#include "game/towers/tower_effects.h"

#include "game/level/level_buff_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/vfx_manager.h"

namespace hs::game::tower_fx {

// Passes tower requests on to the effect, sound, popup and level services. Each call looks the
// service up anew and keeps no pointer, so callers need no check of their own: without the service
// a call does nothing or returns a neutral value.
const VFXConfig* Effects() {
    auto* vfx = VFXManager::Instance();
    return vfx ? vfx->VFXData.get() : nullptr;
}

GameObject* Play(const TemplateRef& effect, Vec3 position) {
    auto* vfx = VFXManager::Instance();
    if (!vfx || effect.empty()) return nullptr;
    return vfx->InitVFX(effect, position, {});
}

void Sound(std::string AudioConfig::*clip) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundEffect(AudioType::SE, audio->Sounds().*clip);
}

int ParticleLevelDelta() {
    auto* vfx = VFXManager::Instance();
    return vfx ? vfx->particalLevelDelta : 0;
}

void NeonText(Vec3 position, Transform* parent, const std::string& text, int level) {
    if (auto* popups = PopupTextManager::Instance()) popups->CreateNeonNumber(position, parent, text, level);
}

float MoneyCostRate() {
    auto* buffs = LevelBuffManager::Instance();
    // A rate of 1 leaves a product as it is: a cost of 50 stays 50.
    return buffs ? buffs->moneyCostRate : 1.0f;
}

float RockCostRate() {
    auto* buffs = LevelBuffManager::Instance();
    return buffs ? buffs->rockCostRate : 1.0f;
}

} // namespace hs::game::tower_fx
