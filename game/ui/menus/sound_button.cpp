// Sound feedback of buttons.
#include "game/ui/menus/sound_button.h"

#include "game/services/audio_manager.h"

namespace hs::game {

namespace {
// Each handler checks its own switch and then gives Play a small function that picks the clip from
// the audio manager's config. The clip is thus looked up at the moment of the event, and without
// an audio manager nothing is played.
template <class Pick> void Play(Pick pick) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundEffect(AudioType::UI, pick(audio->Sounds()));
}
} // namespace

void SoundButton::onPointerEnter(const PointerEvent&) {
    if (pointerEnter) Play([](const AudioConfig& s) { return s.pointerEnter; });
}
void SoundButton::onPointerExit(const PointerEvent&) {
    if (pointerExit) Play([](const AudioConfig& s) { return s.pointerExit; });
}
void SoundButton::onPointerDown(const PointerEvent&) {
    if (pointerDown) Play([](const AudioConfig& s) { return s.pointerClickDown; });
}
void SoundButton::onPointerUp(const PointerEvent&) {
    if (pointerUp) Play([](const AudioConfig& s) { return s.pointerClickUp; });
}

} // namespace hs::game
