// The transform tween makers and the world lookup for plain target pointers.
#include "engine/tween/tween.h"

#include "engine/core/log.h"

namespace hs {

namespace detail {
// Finds where a tween runs and builds the transform tweens. Transforms go to their own world's
// TweenSystem, with a getter and setter wrapped in a ValueTrack; a plain pointer says nothing
// about a world, so it falls back to the current one. In that case the owner stays null and no
// object's end kills the tween, and without a world the empty place makes the templated makers
// return an empty handle.
TweenPlace tweenPlaceOf(const void* /*target*/) {
    World* w = World::current();
    if (!w) {
        Log::error("Tween not made: there is no world");
        return {};
    }
    return {&w->system<TweenSystem>()};
}
} // namespace detail

namespace {
template <class T>
Tween transformTween(Transform& t, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    // The transform serves as both key and owner component, so killTweensOf finds the tween and
    // the system drops it before calling lambdas on a destroyed transform.
    return t.world().system<TweenSystem>().create(
        &t, &t.gameObject(), &t, std::make_unique<detail::ValueTrack<T>>(std::move(get), std::move(set), to),
        duration);
}
} // namespace

Tween tweenPosition(Transform& target, Vec3 to, float duration) {
    // The lambdas outlive this call, so they capture the pointer by value.
    Transform* t = &target;
    return transformTween<Vec3>(
        target, [t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, to, duration);
}

Tween tweenLocalPosition(Transform& target, Vec3 to, float duration) {
    Transform* t = &target;
    return transformTween<Vec3>(
        target, [t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, to, duration);
}

Tween tweenLocalScale(Transform& target, Vec3 to, float duration) {
    Transform* t = &target;
    return transformTween<Vec3>(
        target, [t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, to, duration);
}

Tween tweenRotation(Transform& target, float degrees, float duration) {
    Transform* t = &target;
    return transformTween<float>(
        target, [t] { return t->rotation(); }, [t](float d) { t->setRotation(d); }, degrees, duration);
}

Tween tweenLocalRotation(Transform& target, float degrees, float duration) {
    Transform* t = &target;
    return transformTween<float>(
        target, [t] { return t->localRotation(); }, [t](float d) { t->setLocalRotation(d); }, degrees,
        duration);
}

void killTweensOf(const void* target, bool complete) {
    // With no world or no tween system there is nothing to kill.
    if (World* w = World::current())
        if (auto* s = w->getSystem<TweenSystem>()) s->killTweensOf(target, complete);
}

} // namespace hs
