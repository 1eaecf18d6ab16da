// The tower's small status marks: a thin health bar under it (shown only while it is hurt and alive) and
// one pip per level above it, tinted with the level colour. Sits beside the Tower component and builds its
// own child sprites, so templates only add {"type": "TowerLook"}.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class GameObject;
class SpriteRenderer;
} // namespace hs

namespace hs::game {

class Tower;

class TowerLook final : public Component {
  public:
    const char* typeName() const override { return "TowerLook"; }
    void reflect(Reflector& r) override;

    float barWidth = 0.78f;
    float barHeight = 0.07f;
    // Centre of the bar and of the pip row, relative to the tower.
    float barOffset = -0.56f;
    float pipOffset = 0.56f;
    float pipSize = 0.13f;
    float pipSpacing = 0.17f;
    Color barBackColor{0.05f, 0.07f, 0.12f, 0.85f};
    // At 60 % and above, from 30 %, and below 30 % (the tower panel's thresholds).
    Color barHighColor{0.35f, 1.0f, 0.55f, 1};
    Color barMidColor{1.0f, 0.88f, 0.3f, 1};
    Color barLowColor{1.0f, 0.29f, 0.33f, 1};
    std::string sortingLayer = "Units";
    int orderInLayer = 20;

    // What is shown now (tests and screenshots read it).
    bool BarVisible() const;
    float BarFraction() const { return shownFraction_; }
    int PipCount() const { return static_cast<int>(pips_.size()); }

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    SpriteRenderer* MakeSprite(const char* name, int order);
    void RefreshBar();
    void RefreshPips();

    Tower* tower_ = nullptr;
    SpriteRenderer* barBack_ = nullptr;
    SpriteRenderer* barFill_ = nullptr;
    std::vector<SpriteRenderer*> pips_;
    float shownFraction_ = -1;
    bool shownDead_ = false;
    int shownLevel_ = -1;
    Color shownLevelColor_;
    bool pipsDead_ = false;
};

} // namespace hs::game
