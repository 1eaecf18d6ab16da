// Registration of world renderables with the render system.
#include "engine/render/renderable.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace hs {

namespace {
// Only the relative order matters, so one counter for every world is enough.
uint64_t gNextCreationIndex = 1;
} // namespace

Renderable::Renderable() : creationIndex_(gNextCreationIndex++) {}

void Renderable::setSortingLayer(std::string name) {
    sortingLayer_ = std::move(name);
    layerVersion_ = -1;
}

void Renderable::onEnable() {
    if (auto* rs = world().getSystem<RenderSystem>()) rs->add(*this);
}

void Renderable::onDisable() {
    if (system_) system_->remove(*this);
}

void Renderable::reflectSorting(Reflector& r) {
    r.field("sortingLayer", sortingLayer_);
    r.field("orderInLayer", orderInLayer_);
    if (r.reading()) layerVersion_ = -1;
}

} // namespace hs
