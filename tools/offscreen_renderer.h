// Drawing to PNG files without a display: a hidden window on SDL's dummy video driver with the software
// renderer, shared by the headless commands that take pictures.
#pragma once

#include <string>

#include "engine/render/window.h"

namespace hs {
class RenderSystem;
class Renderer;
class World;
} // namespace hs

namespace hs::tools {

class OffscreenWindow {
  public:
    // Opens a hidden window of that size, fixed and without vsync. The dummy video driver and the software
    // renderer are used unless the environment names others. False, with `error` saying why, when no
    // window opens.
    bool open(int width, int height, std::string& error);
    bool isOpen() const { return window_.isOpen(); }
    Renderer& renderer() { return window_.renderer(); }
    // Gives the world a render system drawing with this window's renderer (images read from
    // `contentDir`), which leaves presenting to the caller so the frame can be saved first.
    RenderSystem& attach(World& world, const std::string& contentDir);
    // Closes the window (the destructor does it too).
    void close() { window_.close(); }

  private:
    Window window_;
};

} // namespace hs::tools
