// Checks of a level group: a name, at least the main level, every level valid, a reward that exists.
#include "game/level/level_data_group_so.h"

namespace hs::game {

bool LevelDataGroup_SO::validate(Diagnostics& diag, const std::string& file) const {
    int before = diag.errorCount();
    if (levelNameText.empty()) diag.error(file, "/levelNameText", "a level group needs a unique name");
    if (levelDatas.empty()) diag.error(file, "/levelDatas", "a level group needs its main level");
    if (rewardType == Rewards::Tower && getTower.empty())
        diag.warning(file, "/getTower", "rewardType is Tower but no tower is given");
    if (rewardType == Rewards::Item && getItem == Items::None)
        diag.warning(file, "/getItem", "rewardType is Item but no item is given");
    for (size_t i = 0; i < levelDatas.size(); ++i) levelDatas[i].validate(diag, file, "/levelDatas/" + std::to_string(i));
    return diag.errorCount() == before;
}

} // namespace hs::game
