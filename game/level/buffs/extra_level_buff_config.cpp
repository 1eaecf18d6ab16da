// Texts of an extra-rule label.
#include "game/level/buffs/extra_level_buff_config.h"

#include "game/level/buffs/level_buff.h"

namespace hs::game {

// Turns the label's keys into display text through BuffTermText, so an empty key or one without a
// text gives an empty string, and lists the fields for reflection.
std::string ExtraLevelBuffConfig::CreateName() const {
    return BuffTermText(buffNameKey);
}

std::string ExtraLevelBuffConfig::CreateDescribe() const {
    return BuffTermText(buffDescribeKey);
}

void ExtraLevelBuffConfig::reflect(Reflector& r) {
    r.field("buffType", buffType, {.min = 0, .max = 7});
    r.picture("buffIcon", buffIcon);
    r.field("buffNameKey", buffNameKey);
    r.field("buffDescribeKey", buffDescribeKey);
}

} // namespace hs::game
