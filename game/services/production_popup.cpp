// Income popups: rise, hold, fade, back to the pool.
#include "game/services/production_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/money_text.h"
#include "game/services/pool_manager.h"

namespace hs::game {

namespace {

// The fade waits 0.6 s and lasts 0.5 s, so it ends at 1.1 s, together with the rise.
constexpr float kStartHeight = 0.3f;
constexpr float kRise = 0.7f;
constexpr float kRiseTime = 1.1f;
constexpr float kFadeDelay = 0.6f;
constexpr float kFadeTime = 0.5f;

} // namespace

GameObject* ShowProductionPopup(const TemplateRef& style, Vec3 position, int value) {
    auto* pool = PoolManager::Instance();
    if (!pool || style.empty()) return nullptr;
    GameObject* popup = pool->GetObject(style);
    if (!popup) return nullptr;
    auto* text = popup->getComponent<TextRenderer>();
    if (!text) {
        // GetObject has already dequeued and activated the popup, so it must be handed back or it
        // stays visible and unused.
        pool->PushObject(popup);
        return nullptr;
    }
    // Widening before the negation keeps the lowest int from overflowing; -50 becomes "-" and the
    // text for 50, and zero gets "+".
    text->setText((value >= 0 ? "+" : "-") + MoneyToText(value >= 0 ? value : -static_cast<int64_t>(value)));
    text->setAlpha(1);
    Transform& t = popup->transform();
    // A reused popup may still carry tweens from its last showing, which would fight the new ones.
    killTweensOf(&t);
    killTweensOf(text);
    Vec3 start = position + Vec3(0, kStartHeight, 0);
    start.z = position.z;
    t.setPosition(start);
    tweenPosition(t, start + Vec3(0, kRise, 0), kRiseTime).setEase(Ease::OutCubic);
    tweenAlpha(
        text, [text] { return text->alpha(); }, [text](float a) { text->setAlpha(a); }, 0, kFadeTime)
        .setDelay(kFadeDelay)
        .onComplete([popup, pool] {
            // PushObject doesn't check for duplicates: queueing an already returned popup again
            // would give one object to two callers.
            if (popup->activeSelf()) pool->PushObject(popup);
        });
    return popup;
}

} // namespace hs::game
