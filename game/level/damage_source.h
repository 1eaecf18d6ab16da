// The tower kind behind the hit being applied now, so that the enemy damage and kill events can name it
// (the end-of-level statistics add them up). A scope around a hit sets it and gives back the one before;
// outside every scope it is empty (a state's tick, an enemy's own blast).
#pragma once

#include <string>

namespace hs::game {

class Tower;

class DamageSource {
  public:
    class Scope {
      public:
        // A null or dead tower leaves the source empty for the scope.
        explicit Scope(const Tower* tower);
        explicit Scope(std::string towerName);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        std::string previous_;
    };

    // The tower kind's name (its data's towerName), or "".
    static const std::string& Current() { return current_; }

  private:
    static inline std::string current_;
};

} // namespace hs::game
