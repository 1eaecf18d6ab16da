// The render phase: collects every active renderable, sorts by sorting layer, order in layer and creation,
// culls what each camera cannot see, draws through the cameras (in depth order), applies the screen tone
// to that world picture, then draws the screen-space overlays (the interface, untoned). Without a
// renderer, or with the null renderer, it draws nothing and only counts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/render/render_context.h"
#include "engine/render/render_types.h"

namespace hs {

class Renderer;
class Renderable;
class Camera;
class ScreenTone;

class RenderSystem : public System {
  public:
    explicit RenderSystem(Renderer* renderer = nullptr);
    ~RenderSystem() override;

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    // Sorting layers, back to front. Renderables name one; an unknown name draws in the first layer,
    // with a warning once per name. The default list is {"Default"}.
    void setSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& sortingLayers() const { return layers_; }
    int sortingLayerIndex(std::string_view name) const; // -1 when unknown

    // Screen-space drawing after the world (the interface). Lower order draws first; returns an id.
    using Overlay = std::function<void(Renderer&)>;
    int addOverlay(Overlay draw, int order = 0);
    void removeOverlay(int id);

    // The enabled camera of lowest depth (the one screen points are converted through), or null.
    Camera* mainCamera() const;
    ScreenTone* screenTone() const { return tone_; }
    void setScreenTone(ScreenTone* tone) { tone_ = tone; }
    // Colour of the bars outside the cameras' viewports.
    void setBarColor(Color c) { barColor_ = c; }

    // Present at the end of render() (off for screenshots, which read the frame first).
    void setAutoPresent(bool on) { autoPresent_ = on; }
    // Everything render() does except presenting.
    void drawFrame();
    void render() override;
    int order() const override { return 1000; }

    // Renderables drawn and culled by the last frame, over every camera.
    int drawnCount() const { return drawn_; }
    int culledCount() const { return culled_; }
    size_t registeredCount() const { return renderables_.size(); }

    // Called by the components as they are enabled and disabled.
    void add(Renderable& r);
    void remove(Renderable& r);
    void addCamera(Camera& c);
    void removeCamera(Camera& c);
    void onObjectDestroyed(GameObject& object) override;

  private:
    struct Item {
        uint64_t key = 0; // layer, then order
        uint64_t serial = 0;
        Renderable* r = nullptr;
        Rect bounds;          // world units, when bounded
        bool bounded = false; // false: may draw anywhere
        bool lifted = false;  // drawn into the back picture although further up
    };
    void scanWorld();
    int resolveLayer(Renderable& r);
    void drawWorld(Camera& camera);
    // The items in [from, to) in runs of equal layer and order: the run's halos, then its bodies. Lifted
    // items are drawn only when lifted is set, and then only they.
    void drawRuns(size_t from, size_t to, const RenderContext& ctx, bool lifted = false);
    // Marks the big still items after the first n that nothing drawn between overlaps; mixes them into key.
    void liftStill(const RenderContext& ctx, size_t n, uint64_t& key);
    // How many leading items go into the back picture, and its key.
    size_t stillPrefix(const RenderContext& ctx, uint64_t& key);

    Renderer* renderer_;
    std::vector<std::string> layers_{"Default"};
    int layersVersion_ = 0;
    std::vector<std::string> warnedLayers_;
    std::vector<Renderable*> renderables_;
    std::vector<Camera*> cameras_;
    ScreenTone* tone_ = nullptr;
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    std::vector<Item> items_;
    Color barColor_ = Color::black();
    bool autoPresent_ = true;
    bool scanned_ = false;
    int drawn_ = 0, culled_ = 0;
    uint64_t worldPasses_ = 0;
};

} // namespace hs
