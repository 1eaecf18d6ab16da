// Declares one event of a static hub: a private list with Add/Remove (subscribe by object and method),
// Call (raise) and Count. Used only by the four hub headers.
#pragma once

#include <utility>

#include "game/core/game_event.h"

// Add<Event>(object, &Class::Method), Remove<Event>(object, &Class::Method), Call<Event>(payload...).
#define HS_HUB_EVENT_CALLED(Name, CallName, ...)                                                             \
  public:                                                                                                    \
    template <class C> static void Add##Name(C* object, void (C::*method)(__VA_ARGS__)) {                    \
        Name##_.Subscribe(object, method);                                                                   \
    }                                                                                                        \
    template <class C> static void Remove##Name(C* object, void (C::*method)(__VA_ARGS__)) {                 \
        Name##_.Unsubscribe(object, method);                                                                 \
    }                                                                                                        \
    template <class... A> static void CallName(A&&... args) {                                                \
        Name##_.Invoke(std::forward<A>(args)...);                                                            \
    }                                                                                                        \
    static size_t Name##Count() {                                                                            \
        return Name##_.Count();                                                                              \
    }                                                                                                        \
    static ::hs::game::GameEvent<__VA_ARGS__>& Name##List() {                                                \
        return Name##_;                                                                                      \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    static inline ::hs::game::GameEvent<__VA_ARGS__> Name##_{#Name};

// Raises the event through Call plus its name: HS_HUB_EVENT(ClickTowerEvent, Tower*) gives
// AddClickTowerEvent, RemoveClickTowerEvent, CallClickTowerEvent, ClickTowerEventCount,
// ClickTowerEventList and the private list ClickTowerEvent_. The payload types also form the
// handler's signature, so a handler must be a non-const void method with exactly those parameters,
// declared in the same class as the object pointer's type. Each use ends under private, so members
// that follow need their own public label. The list is static inline, so the whole program shares
// one and no source file has to define it. Use it without a semicolon, since the expansion already
// ends with one.
#define HS_HUB_EVENT(Name, ...) HS_HUB_EVENT_CALLED(Name, Call##Name, __VA_ARGS__)
