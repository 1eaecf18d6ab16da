// Making tweens: transforms directly, anything else (sprite colours, interface alphas, camera zoom, numbers)
// through a getter and a setter. Every maker returns a handle for the fluent settings:
//
//   tweenLocalScale(transform(), startScale, 0.6f).setEase(Ease::OutElastic);
//   tweenColor(sprite, [=] { return sprite->color(); }, [=](Color c) { sprite->setColor(c); }, peak, 0.075f)
//       .setLoops(2, LoopType::Yoyo).onComplete([=] { sprite->setColor(base); });
//   killTweensOf(sprite);
//
// The target pointer is the tween's identity for killTweensOf. When it is a Component or a GameObject the
// tween also belongs to that object (killed when it is destroyed or deactivated) and runs in its world;
// any other pointer (or none) runs in World::current() and belongs to nothing unless setOwner is called.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_track.h"

namespace hs {

// Transforms. Rotation is in degrees and is not wrapped: 0 to 360 turns once around.
Tween tweenPosition(Transform& target, Vec3 to, float duration);
Tween tweenLocalPosition(Transform& target, Vec3 to, float duration);
Tween tweenLocalScale(Transform& target, Vec3 to, float duration);
Tween tweenRotation(Transform& target, float degrees, float duration);
Tween tweenLocalRotation(Transform& target, float degrees, float duration);

namespace detail {
struct TweenPlace {
    TweenSystem* system = nullptr;
    GameObject* owner = nullptr;
    const Component* component = nullptr;
};
TweenPlace tweenPlaceOf(const void* target);
template <class K> TweenPlace tweenPlaceOf(K* target) {
    if constexpr (std::is_base_of_v<Component, K>) {
        if (target) return {&target->world().template system<TweenSystem>(), &target->gameObject(), target};
    } else if constexpr (std::is_same_v<std::remove_cv_t<K>, GameObject>) {
        if (target) return {&target->world().template system<TweenSystem>(), const_cast<GameObject*>(target)};
    }
    return tweenPlaceOf(static_cast<const void*>(target));
}
template <class T, class K>
Tween makeTween(K* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    TweenPlace p = tweenPlaceOf(target);
    if (!p.system) return {};
    return p.system->create(static_cast<const void*>(target), p.owner, p.component,
                            std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to), duration);
}
} // namespace detail

template <class K>
Tween tweenFloat(K* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
    return detail::makeTween<float>(target, std::move(get), std::move(set), to, duration);
}
// An alpha is a plain number; the name says what the setter does.
template <class K>
Tween tweenAlpha(K* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
    return detail::makeTween<float>(target, std::move(get), std::move(set), to, duration);
}
template <class K>
Tween tweenVec2(K* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration) {
    return detail::makeTween<Vec2>(target, std::move(get), std::move(set), to, duration);
}
template <class K>
Tween tweenVec3(K* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                float duration) {
    return detail::makeTween<Vec3>(target, std::move(get), std::move(set), to, duration);
}
template <class K>
Tween tweenColor(K* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration) {
    return detail::makeTween<Color>(target, std::move(get), std::move(set), to, duration);
}
// A number running from `from` to `to`, handed to `set` every step (a rolling money counter).
template <class K>
Tween tweenValue(K* target, float from, float to, float duration, std::function<void(float)> set) {
    detail::TweenPlace p = detail::tweenPlaceOf(target);
    if (!p.system) return {};
    return p.system->create(static_cast<const void*>(target), p.owner, p.component,
                            std::make_unique<detail::ValueTrack<float>>(from, to, std::move(set)), duration);
}

// An empty timeline to append to; the target works as for single tweens.
template <class K = const void> TweenSequence tweenSequence(K* target = nullptr) {
    detail::TweenPlace p = detail::tweenPlaceOf(target);
    if (!p.system) return {};
    return p.system->createSequence(static_cast<const void*>(target), p.owner);
}

// Kills every tween whose target is this pointer (a transform, a sprite, any key), in World::current().
void killTweensOf(const void* target, bool complete = false);
// The same as handle.kill(complete); ended or empty handles are ignored.
inline void kill(Tween tween, bool complete = false) {
    tween.kill(complete);
}
inline void kill(TweenSequence sequence, bool complete = false) {
    sequence.kill(complete);
}

} // namespace hs
