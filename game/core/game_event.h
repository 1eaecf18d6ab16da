// A typed multicast list: the building block of the game's static event hubs. Subscriptions are keyed by
// (object, method) so that unsubscribing removes the last equal entry, as the hubs promise.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/json.h"
#include "game/core/game_types.h"

namespace hs {
struct TemplateRef;
class GameObject;
} // namespace hs

namespace hs::game {

struct LevelData_SO;
struct LevelDataGroup_SO;
class Tower;

// Observes every raise of every hub (the event log of the headless tool). Null when nobody listens.
class EventTrace {
  public:
    using Hook = std::function<void(const char* eventName, const Json& args)>;
    static void Set(Hook hook) { hook_() = std::move(hook); }
    static bool Active() { return static_cast<bool>(hook_()); }
    // The hook in place, so that a second observer can pass every raise on to it.
    static Hook Get() { return hook_(); }
    // The name of every event of the hubs (each event adds its own as it is made), so that tools can
    // refuse a name no hub raises.
    static std::vector<std::string>& Names() {
        static std::vector<std::string> names;
        return names;
    }
    static void Emit(const char* eventName, const Json& args) {
        if (hook_()) hook_()(eventName, args);
    }

  private:
    static Hook& hook_() {
        static Hook h;
        return h;
    }
};

// Converts a payload to its event-log form (event_args.cpp). Declared before GameEvent so that every
// payload type of the hubs is found when a list is raised.
inline Json EventArg(int v) {
    return v;
}
inline Json EventArg(float v) {
    return v;
}
inline Json EventArg(bool v) {
    return v;
}
inline Json EventArg(const std::string& v) {
    return v;
}
Json EventArg(TimeState v);
Json EventArg(const LevelData_SO* v);
Json EventArg(const LevelDataGroup_SO* v);
Json EventArg(const Tower* v);
Json EventArg(const TemplateRef& v);
Json EventArg(const GameObject* v);

template <class... Args> class GameEvent {
  public:
    using Fn = std::function<void(Args...)>;

    explicit GameEvent(const char* name) : name_(name) { EventTrace::Names().emplace_back(name); }
    const char* name() const { return name_; }

    template <class C> void Subscribe(C* object, void (C::*method)(Args...)) {
        entries_.push_back({object, KeyOf(method), [object, method](Args... a) { (object->*method)(a...); }});
    }
    template <class C> void Unsubscribe(C* object, void (C::*method)(Args...)) {
        Remove(object, KeyOf(method));
    }
    // A plain callback, keyed by (owner, tag) instead of an object and method.
    void Subscribe(const void* owner, const void* tag, Fn fn) {
        entries_.push_back({owner, KeyOf(tag), std::move(fn)});
    }
    void Unsubscribe(const void* owner, const void* tag) { Remove(owner, KeyOf(tag)); }

    // Calls every callback in subscription order. A snapshot is called, so handlers may subscribe or
    // unsubscribe while it runs; the change applies from the next raise.
    void Invoke(Args... args) const {
        if (EventTrace::Active()) EventTrace::Emit(name_, Json::array({EventArg(args)...}));
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            e.fn(args...);
    }

    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    struct Key {
        std::array<unsigned char, 32> bytes{};
        const std::type_info* type = nullptr;
        bool operator==(const Key& o) const { return *type == *o.type && bytes == o.bytes; }
    };
    struct Entry {
        const void* object;
        Key key;
        Fn fn;
    };

    template <class M> static Key KeyOf(M method) {
        static_assert(sizeof(M) <= 32, "method pointer too large for a subscription key");
        Key k;
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        k.type = &typeid(M);
        return k;
    }
    void Remove(const void* object, const Key& key) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].object == object && entries_[i].key == key) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    const char* name_;
    std::vector<Entry> entries_;
};

} // namespace hs::game
