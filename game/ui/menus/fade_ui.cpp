// Screen cover fades, flashes and the start-up splash.
#include "game/ui/menus/fade_ui.h"

#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/routine/routine_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/core/game_manager.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Fades a cover, a flash and a start-up emblem through the alpha of their canvas groups, and each
// frame copies the screen-effect manager's cover and flash onto mirror objects. awake looks up the
// groups, adding a CanvasGroup where an object lacks one; a missing object leaves a null group,
// which the fades skip. lateUpdate also drives the loading caption through UpdateLoading, which
// shares caption_, named_ and coverSeen_ with SetLoadingCaption. The fades run in real time, so a
// paused game does not hold them up.
CanvasGroup* FadeUI::Group(const std::string& path) const {
    GameObject* go = menus::FindObject(*this, path);
    if (!go) return nullptr;
    if (auto* g = go->getComponent<CanvasGroup>()) return g;
    return &go->addComponent<CanvasGroup>();
}

void FadeUI::awake() {
    fadeGroup = Group(fadeUI);
    flashGroup = Group(flashUI);
    fairyGroup = Group(fairyUI);
    for (CanvasGroup* g : {fadeGroup, flashGroup, fairyGroup})
        if (g) {
            g->alpha = 0;
            g->blocksRaycasts = false;
        }
    // The screen-effect manager's cover: the first one made serves the whole run.
    if (auto* screen = ScreenVFXManager::Instance(); screen && !screen->fadeVFX) screen->fadeVFX = this;
}

void FadeUI::onDestroy() {
    // The manager may hold another cover, the first one made, and that one must stay registered.
    if (auto* screen = ScreenVFXManager::Instance(); screen && screen->fadeVFX == this)
        screen->fadeVFX = nullptr;
}

void FadeUI::lateUpdate() {
    auto* screen = ScreenVFXManager::Instance();
    if (GameObject* lines = menus::FindObject(*this, textLines))
        if (auto* canvas = lines->getComponent<Canvas>()) {
            // Either cover counts, this component's own or the manager's, so the text lines change
            // their sorting order in both cases.
            bool covered = FadeAlpha() > 0.001f || (screen && screen->CoverAlpha() > 0.001f);
            canvas->setSortingOrder(covered ? coveredTextOrder : uncoveredTextOrder);
        }
    if (!screen) return;
    UpdateLoading(screen->CoverAlpha());
    auto mirror = [this](const std::string& path, Color color, float alpha) {
        GameObject* go = menus::FindObject(*this, path);
        if (!go) return;
        // An invisible mirror is switched off instead of being left active at zero alpha.
        go->setActive(alpha > 0.001f);
        // Colours authored as 0-255 components are brought to 0-1.
        if (color.r > 1 || color.g > 1 || color.b > 1)
            color = {color.r / 255, color.g / 255, color.b / 255, color.a};
        // The opacity comes from the manager's separate alpha; the colour's own alpha is ignored.
        if (auto* image = go->getComponent<UiImage>()) image->setColor({color.r, color.g, color.b, alpha});
    };
    mirror(mirrorCover, screen->CoverColor(), screen->CoverAlpha());
    mirror(mirrorFlash, screen->FlashColor(), screen->FlashAlpha());
}

void FadeUI::SetLoadingCaption(const std::string& text) {
    caption_ = text;
    named_ = !text.empty();
    // The caption may be set before the cover appears. UpdateLoading clears it only after a cover
    // has been seen, so resetting this keeps the new text through the uncovered frames until then.
    // An empty text gives the choice back to GuessCaption.
    coverSeen_ = false;
}

std::string FadeUI::GuessCaption() const {
    World& w = const_cast<FadeUI*>(this)->world();
    auto* scenes = w.getSystem<SceneManager>();
    auto* config = ConstManager::GameConfig();
    if (!scenes || !config) return "";
    // A cover over the map while a scene loads and nobody named it: the level menu's restart, which
    // passes through the map on its way back into the level.
    if (scenes->activeScene() == config->mapSceneIndex && scenes->isLoading())
        if (auto* gm = GameManager::Instance(); gm && gm->currentLevelDataGroup)
            return LevelInfoPanel::LevelTitle(w, *gm->currentLevelDataGroup);
    // Only an empty caption is replaced here: a level title guessed on the map stays when a
    // restart reaches the battle scene under the same cover.
    if (scenes->activeScene() == config->battleSceneIndex && caption_.empty())
        return menus::Localized(w, toMapKey);
    return "";
}

void FadeUI::UpdateLoading(float cover) {
    GameObject* group = menus::FindObject(*this, loading);
    bool covered = cover > 0.001f;
    if (covered) {
        coverSeen_ = true;
        // The guess is repeated every covered frame, since the active scene can change under the
        // cover. An empty guess keeps the caption already there, and the general loading text
        // fills in when there is none.
        if (!named_)
            if (std::string guess = GuessCaption(); !guess.empty()) caption_ = guess;
        if (caption_.empty()) caption_ = menus::Localized(world(), loadingKey);
    } else if (coverSeen_) {
        // The cover is gone: its caption with it.
        caption_.clear();
        named_ = false;
        coverSeen_ = false;
    }
    loadingShown_ = covered && group;
    if (!group) return;
    group->setActive(covered);
    if (!covered) return;
    // The group takes the cover's alpha, so the caption appears and vanishes together with it.
    if (auto* g = group->getComponent<CanvasGroup>()) g->alpha = cover;
    menus::SetLabel(*this, loadingCaption, caption_);
    if (GameObject* spinner = menus::FindObject(*this, loadingSpinner)) {
        Transform& t = spinner->transform();
        float angle =
            std::fmod(t.localRotation() - spinnerSpeed * world().time().unscaledDeltaTime(), 360.0f);
        t.setLocalRotation(angle);
    }
}

void FadeUI::FadeGroup(CanvasGroup& group, float to, float duration) {
    // Two tweens on one alpha would pull against each other, so the old one goes first. The tween
    // below names the group as its target, which lets this call find it next time.
    killTweensOf(&group);
    if (duration <= 0) {
        group.alpha = to;
        return;
    }
    tweenFloat(
        &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to, duration)
        .setEase(Ease::Linear)
        .setRealtime()
        .setTarget(&group);
}

void FadeUI::FadeIn(Color color, float duration) {
    if (!fadeGroup) return;
    fadeGroup->gameObject().setActive(true);
    // The image is made fully opaque because the group's alpha alone does the fading.
    if (auto* image = fadeGroup->gameObject().getComponent<UiImage>())
        image->setColor({color.r, color.g, color.b, 1});
    fadeGroup->alpha = 0;
    // While covered the screen takes the taps, so nothing below reacts during a scene change.
    fadeGroup->blocksRaycasts = true;
    FadeGroup(*fadeGroup, 1, duration);
}

void FadeUI::FadeOut(float duration) {
    if (!fadeGroup) return;
    CanvasGroup* g = fadeGroup;
    g->gameObject().setActive(true);
    // The fade starts from full cover even if a FadeIn was still on its way.
    g->alpha = 1;
    killTweensOf(g);
    if (duration <= 0) {
        g->alpha = 0;
        g->blocksRaycasts = false;
        g->gameObject().setActive(false);
        return;
    }
    tweenFloat(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, duration)
        .setEase(Ease::Linear)
        .setRealtime()
        .setTarget(g)
        .onComplete([g] {
            // Taps stay blocked until the cover is completely gone.
            g->blocksRaycasts = false;
            g->gameObject().setActive(false);
        });
}

void FadeUI::Flash(Color color, float fadeOutDuration) {
    if (!flashGroup) return;
    flashGroup->gameObject().setActive(true);
    if (auto* image = flashGroup->gameObject().getComponent<UiImage>()) image->setColor(color);
    flashGroup->alpha = 1;
    // The flash object stays active at zero alpha; awake turned off its raycasts, so it does not
    // catch taps.
    FadeGroup(*flashGroup, 0, fadeOutDuration);
}

void FadeUI::GameStartFadeAnime() {
    startRoutine(*this, StartAnime());
}

// At normal game speed: black at once, the emblem from second 2, its fade-out from 4 to 5, and the
// cover lifting from 5 to 6.
Routine FadeUI::StartAnime() {
    FadeIn(Color::black(), 0);
    co_await waitForSeconds(2);
    if (fairyGroup) {
        GameObject& emblem = fairyGroup->gameObject();
        emblem.setActive(true);
        fairyGroup->alpha = 0;
        FadeGroup(*fairyGroup, 1, 0.3f);
        Transform& t = emblem.transform();
        // The resting scale is read before the enlargement, so the bounce ends exactly where the
        // emblem began.
        Vec3 scale = t.localScale();
        t.setLocalScale(scale + Vec3{0.05f, 0.05f, 0});
        tweenLocalScale(t, scale, 0.6f).setEase(Ease::OutElastic).setRealtime();
    }
    co_await waitForSeconds(2);
    if (fairyGroup) FadeGroup(*fairyGroup, 0, 1);
    co_await waitForSeconds(1);
    FadeOut(1);
    if (fairyGroup) fairyGroup->gameObject().setActive(false);
}

float FadeUI::FadeAlpha() const {
    // A cover whose object is inactive hides nothing, so it reports 0 whatever alpha it still
    // holds; lateUpdate relies on this for the text order.
    return fadeGroup && fadeGroup->gameObject().activeInHierarchy() ? fadeGroup->alpha : 0;
}
float FadeUI::FlashAlpha() const {
    return flashGroup ? flashGroup->alpha : 0;
}
float FadeUI::FairyAlpha() const {
    return fairyGroup ? fairyGroup->alpha : 0;
}

} // namespace hs::game
