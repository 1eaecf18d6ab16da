// One achievement as authored: its name (stored in the progress when earned), its grade (the index of
// its icons) and how it shows before and when it is earned.
#pragma once

#include <string>

#include "engine/core/reflect.h"

namespace hs::game {

struct AchievementData {
    std::string name;
    int difficultyLevel = 0;
    bool hideGetPanel = false;  // earned silently
    bool hideBeforeGet = false; // its description is "???" until earned

    // "Achievement_<name>_Name" and "Achievement_<name>_Describe".
    std::string NameKey() const { return "Achievement_" + name + "_Name"; }
    std::string DescribeKey() const { return "Achievement_" + name + "_Describe"; }

    void reflect(Reflector& r) {
        r.field("name", name, {.required = true});
        r.field("difficultyLevel", difficultyLevel, {.min = 0});
        r.field("hideGetPanel", hideGetPanel);
        r.field("hideBeforeGet", hideBeforeGet);
    }
};

} // namespace hs::game
