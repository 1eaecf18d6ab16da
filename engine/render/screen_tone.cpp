// Full-screen colour tone component.
#include "engine/render/screen_tone.h"

#include <cmath>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace hs {

void ScreenTone::reflect(Reflector& r) {
    r.field("tone", tone_);
    if (r.reading()) {
        // The first factor out of range reports one error for the whole field. setTone below
        // clamps in either case, so a tone of (3, 1, 1) is reported and then held as (2, 1, 1).
        for (float f : {tone_.x, tone_.y, tone_.z})
            if (f < 0 || f > 2) {
                r.error(r.pointer() + "/tone", "each factor must be between 0 and 2");
                break;
            }
        setTone(tone_);
    }
    std::vector<float> a{area_.x, area_.y, area_.w, area_.h};
    r.field("area", a);
    // A wrong count, or a width or height of zero or less, is reported and leaves area_ as it was.
    if (r.reading() && r.has("area")) {
        if (a.size() != 4 || a[2] <= 0 || a[3] <= 0)
            r.error(r.pointer() + "/area", "expected [x, y, width, height] in screen fractions");
        else
            area_ = {a[0], a[1], a[2], a[3]};
    }
}

void ScreenTone::setTone(Vec3 f) {
    tone_ = {clampf(f.x, 0, 2), clampf(f.y, 0, 2), clampf(f.z, 0, 2)};
}

bool ScreenTone::isNeutral() const {
    return std::fabs(tone_.x - 1) < 1e-3f && std::fabs(tone_.y - 1) < 1e-3f && std::fabs(tone_.z - 1) < 1e-3f;
}

void ScreenTone::onEnable() {
    if (auto* rs = world().getSystem<RenderSystem>()) rs->setScreenTone(this);
}

void ScreenTone::onDisable() {
    // Clears the slot only while it still points here, so a tone enabled later keeps its place
    // when this one goes.
    if (auto* rs = world().getSystem<RenderSystem>(); rs && rs->screenTone() == this)
        rs->setScreenTone(nullptr);
}

} // namespace hs
