// Fade-and-bounce opening and closing of dialogs.
#include "game/ui/menus/fade_panel.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Animates a dialog with two real-time tweens, one on the alpha of its CanvasGroup and one on its
// scale, so it also moves while the game is paused. OpenPanel and ClosePanel both call Ensure
// first, then drop the tweens still running and start their own. The objects stay active during a
// close and are switched off when the scale tween completes.
void FadePanel::reflect(Reflector& r) {
    r.field("rectTransform", rectTransform);
    r.field("shadowPanel", shadowPanel);
    r.field("scaleEase", scaleEase);
    r.field("deltaScale", deltaScale);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    r.field("fadeDuration", fadeDuration, {.min = 0});
}

GameObject* FadePanel::Panel() const {
    GameObject* go = menus::FindObject(*this, rectTransform);
    return go ? go : &const_cast<FadePanel*>(this)->gameObject();
}

GameObject* FadePanel::Shadow() const {
    return menus::FindObject(*this, shadowPanel);
}

void FadePanel::awake() {
    Ensure();
}

void FadePanel::Ensure() {
    if (ready) return;
    ready = true;
    GameObject* panel = Panel();
    // Read once, before the first bounce: a later reading could catch the scale in mid-animation
    // and make that the resting size.
    startScale = panel->transform().localScale();
    group = panel->getComponent<CanvasGroup>();
    if (!group) group = &panel->addComponent<CanvasGroup>();
}

void FadePanel::OpenPanel() {
    Ensure();
    GameObject* panel = Panel();
    open = true;
    gameObject().setActive(true); // the component may sit above the panel it animates
    panel->setActive(true);
    if (GameObject* shadow = Shadow()) shadow->setActive(true);
    CanvasGroup* g = group;
    killTweensOf(g);
    g->alpha = 0;
    g->interactable = true;
    tweenFloat(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, fadeDuration)
        .setRealtime();
    Transform& t = panel->transform();
    // A bounce left from a close would end by switching the reopened panel off.
    killTweensOf(&t);
    // Subtracting a negative delta enlarges: from 1 with -0.05 the panel starts at 1.05 and
    // settles back to 1.
    t.setLocalScale(startScale - deltaScale);
    tweenLocalScale(t, startScale, scaleDuration).setEase(scaleEase).setRealtime();
}

void FadePanel::ClosePanel() {
    Ensure();
    GameObject* panel = Panel();
    // IsOpen turns false at once, though the panel stays visible until the bounce ends.
    open = false;
    CanvasGroup* g = group;
    killTweensOf(g);
    // A closing dialog takes no more taps.
    g->interactable = false;
    tweenFloat(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, fadeDuration)
        .setRealtime();
    Transform& t = panel->transform();
    killTweensOf(&t);
    t.setLocalScale(startScale - deltaScale);
    GameObject* shadow = Shadow();
    // Ids instead of pointers, because the objects may be destroyed before the tween completes.
    uint64_t shadowId = shadow ? shadow->id() : 0;
    uint64_t panelId = panel->id();
    uint64_t selfId = gameObject().id();
    World* w = &world();
    tweenLocalScale(t, startScale, scaleDuration)
        .setEase(scaleEase)
        .setRealtime()
        .onComplete([w, shadowId, panelId, selfId] {
            // The switch-off follows scaleDuration, not fadeDuration; with the defaults the fade
            // (0.2) is over before it comes (0.3).
            if (GameObject* s = w->findById(shadowId)) s->setActive(false);
            if (GameObject* p = w->findById(panelId)) p->setActive(false);
            if (GameObject* o = w->findById(selfId)) o->setActive(false);
        });
}

} // namespace hs::game
