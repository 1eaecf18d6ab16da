// A chapter toggle of the world map: locked until its condition holds; the page left last reopens itself.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/level/unlock_condition.h"

namespace hs::game {

class ChapterSelectButton final : public Component {
  public:
    const char* typeName() const override { return "ChapterSelectButton"; }

    std::string button = ""; // the Toggle (this object when empty)
    std::string chapterNameText;
    std::string chapterTextKey = "UI_Map_LevelInfoPanel_ChapterName";
    UnlockCondition unlockCondition;
    std::string chapterLabel = "Label";
    bool flag = false;
    // While locked, this label tells what opens the chapter ("Locked · {x}", x the needs on one line),
    // and a tap on the tab (the lockedTap element, shown only while locked) opens the unlock notice.
    std::string lockHint = "LockHint";
    std::string lockedTextKey = "UI_Map_LockedLine";
    std::string lockedTap = "LockedTap";

    void Refresh();
    void OnClick(bool isOn);
    // A tap on the locked tab: the unlock notice lists what is missing.
    void OnLockedClick();
    bool Unlocked() const { return unlocked_; }
    // The unlock rule in words (empty when unlocked).
    const std::string& LockText() const { return lockText_; }

    void reflect(Reflector& r) override {
        r.field("button", button);
        r.field("chapterNameText", chapterNameText, {.required = true});
        r.field("chapterTextKey", chapterTextKey);
        r.field("unlockCondition", unlockCondition);
        r.field("chapterLabel", chapterLabel);
        r.field("lockHint", lockHint);
        r.field("lockedTextKey", lockedTextKey);
        r.field("lockedTap", lockedTap);
    }

  protected:
    void start() override;

  private:
    bool unlocked_ = false;
    std::string lockText_;
};

} // namespace hs::game
