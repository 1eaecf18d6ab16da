// A reference to a tower that reads as null once the tower's object is gone, so a panel that shows a tower
// never follows a dangling pointer (towers can leave the map without a sell or death event).
#pragma once

#include <cstdint>

namespace hs::game {

class Tower;

class TowerHandle {
  public:
    TowerHandle() = default;
    TowerHandle(Tower* tower) { Set(tower); } // NOLINT: a handle is a checked tower pointer

    void Set(Tower* tower);
    void Clear() { Set(nullptr); }
    // The tower while its object lives (and is not on its way out), else null.
    Tower* Get() const;
    Tower* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const Tower* tower) const { return tower && Get() == tower; }

  private:
    Tower* tower_ = nullptr;
    uint64_t id_ = 0;
};

} // namespace hs::game
