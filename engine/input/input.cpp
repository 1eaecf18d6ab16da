// The input queue: SDL events and injected ones in, one frame's touches and keys out.
#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace hs {

namespace {
bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

int keyOrder(const std::string& name) {
    // A name without a scancode sorts after all real keys, since SDL_NUM_SCANCODES is above each
    // of them.
    SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? SDL_NUM_SCANCODES : static_cast<int>(sc);
}

uint64_t fingerKey(int64_t device, int64_t finger) {
    // Both ids are needed, as two touch devices may use the same finger number. The arithmetic is
    // unsigned so that overflow wraps instead of being undefined.
    return static_cast<uint64_t>(device) * 1000003u ^ static_cast<uint64_t>(finger);
}
} // namespace

std::string Input::canonicalKeyName(std::string_view name) {
    std::string s(name);
    // SDL ignores case here, so "left shift" becomes "Left Shift" and "a" becomes "A". Key events
    // store SDL's names, and both injection and queries pass through this method, so all of them
    // compare equal.
    SDL_Keycode key = SDL_GetKeyFromName(s.c_str());
    if (key != SDLK_UNKNOWN) {
        const char* canonical = SDL_GetKeyName(key);
        // The return makes a std::string copy, which matters because SDL may reuse its buffer on
        // the next call.
        if (canonical && *canonical) return canonical;
    }
    return s;
}

void Input::earlyUpdate() {
    // Polling only fills pending_; the state of the frame changes further down, so SDL events and
    // injected ones are applied by the same code in the order they were queued.
    if (pollSdl_ && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handleEvent(e);
    }
    // An ended touch stays listed for the one frame in which it ended. It has to go before the
    // queue is applied, or a Began with the same id would be put off again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        // A touch without an event this frame must read as resting with no movement, so last
        // frame's phase and delta are reset before new events add to them.
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    keysDown_.clear();
    keysUp_.clear();
    wheel_ = {};

    // Events put off last frame are older than those in pending_ and go first; otherwise a new
    // Began could be applied before the Ended that precedes it. apply() may push to carry_ again,
    // so the loop walks a separate vector.
    std::vector<Event> queue = std::move(carry_);
    carry_.clear();
    for (auto& e : pending_)
        queue.push_back(std::move(e));
    pending_.clear();
    for (auto& e : queue)
        apply(e);

    // The order of keys pressed in one frame follows their scancodes, not their arrival. Keys with
    // equal order keep their arrival order.
    std::stable_sort(keysDown_.begin(), keysDown_.end(),
                     [](const std::string& a, const std::string& b) { return keyOrder(a) < keyOrder(b); });
}

void Input::apply(Event& e) {
    if (e.nextFrame) {
        // The flag is cleared before the event is carried, so it waits exactly one frame and is
        // then applied normally.
        e.nextFrame = false;
        carry_.push_back(std::move(e));
        return;
    }
    switch (e.kind) {
    case Event::Kind::Touch:
        applyTouch(e);
        break;
    case Event::Kind::KeyDown:
        // A down for a key already held changes nothing. The inner check covers down, up, down
        // within one frame, which lists the key once.
        if (!contains(held_, e.key)) {
            held_.push_back(e.key);
            if (!contains(keysDown_, e.key)) keysDown_.push_back(e.key);
        }
        break;
    case Event::Kind::KeyUp:
        // An up without a matching down is ignored. Unlike a touch, a key pressed and released in
        // one frame appears in both keysDown_ and keysUp_ at once and is not held afterwards.
        if (auto it = std::find(held_.begin(), held_.end(), e.key); it != held_.end()) {
            held_.erase(it);
            keysUp_.push_back(e.key);
        }
        break;
    case Event::Kind::Wheel:
        // Several wheel events in one frame add up; the sum starts again from zero in the next.
        wheel_ += e.value;
        break;
    case Event::Kind::FocusLost:
        // Fingers and keys released while another window had focus would otherwise stay down for ever.
        for (auto& t : touches_)
            if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
        // Held keys are reported as released, so code that waits for keyUp() still gets its event.
        for (auto& k : held_)
            keysUp_.push_back(k);
        held_.clear();
        // With the mapping gone, later motion of a finger that stayed down gets -1 from fingerId()
        // and is dropped until it is pressed again.
        fingers_.clear();
        break;
    }
}

void Input::applyTouch(Event& e) {
    // The pointer is into touches_ and would dangle if the vector grew, so the push_back below is
    // reached only when t is null.
    Touch* t = touchById(e.id);
    const bool endedNow = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (e.phase) {
    case TouchPhase::Began:
        if (endedNow) { // the same id again before the old touch was seen to end
            carry_.push_back(std::move(e));
            return;
        }
        if (t) { // a second Began for a live touch only moves it
            // Steps add up to the net movement of the frame: from x = 10 to 15 and then to 12
            // gives +5 and -3, so delta is 2.
            t->delta += e.value - t->position;
            t->position = e.value;
            return;
        }
        touches_.push_back(Touch{e.id, e.value, {}, e.value, TouchPhase::Began});
        return;
    case TouchPhase::Moved:
        if (!t || endedNow) return;
        t->delta += e.value - t->position;
        t->position = e.value;
        // Began is kept when the finger also moves in its first frame, or the game would miss the
        // start of the touch; delta still shows the movement.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return;
    case TouchPhase::Stationary:
        return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!t || endedNow) return;
        // For a tap whose down and up arrive together, this frame shows Began and the next shows
        // Ended. The carried event finds the phase reset to Stationary, so it passes this test
        // then.
        if (t->phase == TouchPhase::Began) { // a tap within one frame: let this frame see it begin
            carry_.push_back(std::move(e));
            return;
        }
        t->delta += e.value - t->position;
        t->position = e.value;
        t->phase = e.phase;
        return;
    }
}

Touch* Input::touchById(int64_t id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

const Touch* Input::findTouch(int64_t id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

int64_t Input::fingerId(int64_t device, int64_t finger, bool begin) {
    uint64_t key = fingerKey(device, finger);
    // Motion and release find the number given at the press. Without a mapping, only a press may
    // create one.
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!begin) return -1;
    // The lowest number neither mapped to another finger nor used by a touch still on screen.
    for (int64_t id = 0;; ++id) {
        // Numbers stay small and are used again: with 0 and 1 down, lifting 0 lets the next finger
        // take 0 once that touch has ended. Touches are checked as well as the mapping because
        // injected ones are not in fingers_, and because a lifted finger leaves fingers_ before
        // its Ended event is applied.
        bool used = false;
        for (auto& [k, v] : fingers_)
            used = used || v == id;
        for (auto& t : touches_)
            used = used || (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
        if (!used) {
            fingers_[key] = id;
            return id;
        }
    }
}

Vec2 Input::fingerPosition(float x, float y) const {
    // SDL gives finger positions as fractions of the window, so x = 0.5 on a width of 800 becomes
    // 400.
    return {x * static_cast<float>(width_), y * static_cast<float>(height_)};
}

void Input::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        bool down = event.type == SDL_FINGERDOWN, up = event.type == SDL_FINGERUP;
        int64_t id = fingerId(f.touchId, f.fingerId, down);
        if (id < 0) return; // a finger that went down before we listened
        // Erased only after id was read, since the Ended event still needs it. The next press of
        // this finger then gets a number of its own.
        if (up) fingers_.erase(fingerKey(f.touchId, f.fingerId));
        Event e;
        e.kind = Event::Kind::Touch;
        e.id = id;
        e.phase = down ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
        e.value = fingerPosition(f.x, f.y);
        pending_.push_back(std::move(e));
        return;
    }
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& w = event.wheel;
#if SDL_VERSION_ATLEAST(2, 0, 18)
        // The precise values keep the fractions of smooth scrolling, which the whole-number fields
        // lose.
        Vec2 d{w.preciseX, w.preciseY};
#else
        Vec2 d{static_cast<float>(w.x), static_cast<float>(w.y)};
#endif
        // Flipped means SDL reports the opposite sign, so negating it gives one direction whatever
        // the system's scroll setting.
        if (w.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
        injectWheel(d);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system repeats the down event while a key is held; only the real press is queued.
        if (event.type == SDL_KEYDOWN && event.key.repeat) return;
        const char* name = SDL_GetKeyName(event.key.keysym.sym);
        // Keys are told apart by name alone, so one without a name cannot be tracked.
        if (!name || !*name) return;
        Event e;
        e.kind = event.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        e.key = name;
        pending_.push_back(std::move(e));
        return;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            Event e;
            e.kind = Event::Kind::FocusLost;
            // Queued rather than handled at once, so that key and touch events received before the
            // focus loss are applied first.
            pending_.push_back(std::move(e));
        }
        return;
    case SDL_QUIT:
        // Set at once, without waiting in the queue for the frame's events to be applied.
        quit_ = true;
        return;
    default:
        return;
    }
}

void Input::setScreenSize(int width, int height) {
    // Each side is checked separately: (0, 600) changes only the height. Touches already queued
    // keep positions worked out from the old size.
    if (width > 0) width_ = width;
    if (height > 0) height_ = height;
}

void Input::injectTouch(int64_t id, TouchPhase phase, Vec2 position) {
    Event e;
    e.kind = Event::Kind::Touch;
    // The id is used as given, without fingerId(). Later events of the same touch must repeat it
    // to reach the same entry.
    e.id = id;
    e.phase = phase;
    e.value = position;
    pending_.push_back(std::move(e));
}

void Input::injectKey(std::string_view name) {
    injectKeyDown(name);
    Event up;
    up.kind = Event::Kind::KeyUp;
    up.key = canonicalKeyName(name);
    // The key is down and held for one whole frame, and keyUp() reports it in the next. Without
    // the flag, both would be applied in one frame and keyHeld() would not see the key.
    up.nextFrame = true;
    pending_.push_back(std::move(up));
}

void Input::injectKeyDown(std::string_view name) {
    Event e;
    e.kind = Event::Kind::KeyDown;
    e.key = canonicalKeyName(name);
    // Nothing changes until the next earlyUpdate() applies the queue, so a query right after
    // injecting still sees the old state.
    pending_.push_back(std::move(e));
}

void Input::injectKeyUp(std::string_view name) {
    Event e;
    e.kind = Event::Kind::KeyUp;
    e.key = canonicalKeyName(name);
    pending_.push_back(std::move(e));
}

void Input::injectWheel(Vec2 delta) {
    Event e;
    e.kind = Event::Kind::Wheel;
    e.value = delta;
    pending_.push_back(std::move(e));
}

bool Input::keyDown(std::string_view name) const {
    // The name is converted as it was when stored, so keyDown("a") finds "A".
    return contains(keysDown_, canonicalKeyName(name));
}
bool Input::keyHeld(std::string_view name) const {
    return contains(held_, canonicalKeyName(name));
}
bool Input::keyUp(std::string_view name) const {
    return contains(keysUp_, canonicalKeyName(name));
}

bool Input::shift() const {
    // These literals must be spelled as SDL names the keys, because they are compared without
    // canonicalKeyName().
    return contains(held_, "Left Shift") || contains(held_, "Right Shift");
}
bool Input::ctrl() const {
    return contains(held_, "Left Ctrl") || contains(held_, "Right Ctrl");
}
bool Input::alt() const {
    return contains(held_, "Left Alt") || contains(held_, "Right Alt");
}

std::string Input::screenSizeText() const {
    return std::to_string(width_) + "x" + std::to_string(height_);
}

} // namespace hs
