// Prices, refunds and the checks of building, upgrading, degrading and selling.
#include "game/towers/tower_shop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "game/core/const_manager.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_effects.h"
#include "game/towers/tower_seams.h"

namespace hs::game {

// Works out what towers cost and pay back, and carries out building, upgrading, degrading and
// selling. Each action runs its checks first and returns the refusal before it touches money or
// towers. The checks and the charges share the same price functions, so what was checked is what
// is paid. Upgrade and Degrade book money and rock here, while Build and Sell hand the work to the
// map's tower registry. Level values are read at each call, so nothing is cached; the one piece of
// shared state is the onBought callback.
const char* ToString(ShopRefusal refusal) {
    switch (refusal) {
    case ShopRefusal::None:
        return "allowed";
    case ShopRefusal::NoLevel:
        return "no level is running";
    case ShopRefusal::UnknownTower:
        return "the template holds no tower";
    case ShopRefusal::OutsideArea:
        return "the cell is outside the playable area";
    case ShopRefusal::WrongTile:
        return "the tower cannot stand on this tile";
    case ShopRefusal::Occupied:
        return "another tower stands on the cell";
    case ShopRefusal::NotEnoughMoney:
        return "not enough money";
    case ShopRefusal::NotEnoughRock:
        return "not enough rock";
    case ShopRefusal::TechLevel:
        return "the tech level is too low";
    case ShopRefusal::NotInPrepare:
        return "this tower cannot be built during the preparation";
    case ShopRefusal::NoSuchOption:
        return "no such upgrade option";
    case ShopRefusal::MaxLevel:
        return "the tower is at the level's maximum level";
    case ShopRefusal::CannotDegrade:
        return "the tower cannot be degraded";
    case ShopRefusal::CannotSell:
        return "the tower cannot be sold";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new refusal lacks its text.
    return "";
}

namespace {

// Without level data the player counts as having nothing, so a positive price is refused.
int Money() {
    auto* level = LevelDataManager::Instance();
    return level ? level->Money() : 0;
}
int Rock() {
    auto* level = LevelDataManager::Instance();
    return level ? level->Rock() : 0;
}
// The fallback is 1, not 0: kinds that ask for tech level 1 still pass the build check without
// level data.
int TechLevel() {
    auto* level = LevelDataManager::Instance();
    return level ? level->TechLevel() : 1;
}
// Refunds are taken up to the next multiple of ten. They are single-precision products, which land a few
// units in the last place beside a whole ten (0.6f x 100 is 60.000004): that much is noise and is forgiven,
// while a real remainder (0.600005 x 100 = 60.0005) still takes the refund up to the next ten.
int RoundUpToTen(float amount) {
    // Widened to double so that the comparison adds no float rounding of its own. The tolerance is
    // relative, about 0.00006 at 60: 60.000004 gives 60, while 60.0005 goes on to the ceil and
    // gives 70. An amount of 0 stays 0.
    double a = amount;
    double nearest = std::round(a / 10) * 10;
    if (std::fabs(a - nearest) <= 8 * std::numeric_limits<float>::epsilon() * std::fabs(a))
        return static_cast<int>(nearest);
    return static_cast<int>(std::ceil(a / 10)) * 10;
}

} // namespace

int TowerShop::BuildPrice(const TowerData_SO& data) {
    // The cast drops the fraction: a rate of 0.5 on a cost of 45 is 22.5 and the price is 22.
    return static_cast<int>(tower_fx::MoneyCostRate() * static_cast<float>(data.buildCost));
}

float TowerShop::RefundRate() {
    auto* state = LevelStateManager::Instance();
    // Without a state manager the first preparation cannot be recognised, so the configured rate
    // applies.
    if (state && state->IsFirstPrepare()) return 1;
    return TowerConstConfig::Current().sellFundsRate;
}

// Rounding up never pays back more than was paid: a sale or a degrade returns at most its price (prices
// are cut down to tens, so rounding the refund up would make money from nothing in the first preparation).
int TowerShop::SellMoneyRefund(const Tower& tower) {
    // With a total cost of 45, a rate of 0.5 gives 22.5 and pays 30; a rate of 1 would round up to
    // 50 and is cut back to 45.
    return std::min(RoundUpToTen(RefundRate() * static_cast<float>(tower.TotalMoneyCost())),
                    tower.TotalMoneyCost());
}

int TowerShop::UpgradeMoneyPrice(const Tower& tower, const UpgradeData& option) {
    // Based on the kind's build cost, not on what this tower has cost so far, so earlier upgrades
    // do not make later ones dearer.
    return ConstManager::GetUpgradeCost(tower.Data().buildCost, option.upgradeCostRate);
}

int TowerShop::UpgradeRockPrice(const UpgradeData& option) {
    return static_cast<int>(tower_fx::RockCostRate() * static_cast<float>(option.upgradeCostRock));
}

int TowerShop::DegradeMoneyRefund(const Tower& tower) {
    // Must come first: back() on an empty history is undefined.
    if (tower.historyUpgradeList.empty()) return 0;
    const UpgradeData& last = *tower.historyUpgradeList.back();
    // The refund starts from the raw product, not from the price: refund rate 0.5, cost rate 0.85,
    // build cost 100 and money rate 1 give 42.5, rounded up to 50 and then capped by the price.
    return std::min(RoundUpToTen(RefundRate() * last.upgradeCostRate *
                                 static_cast<float>(tower.Data().buildCost) * tower_fx::MoneyCostRate()),
                    UpgradeMoneyPrice(tower, last));
}

int TowerShop::DegradeRockRefund(const Tower& tower) {
    if (tower.historyUpgradeList.empty()) return 0;
    // Rock comes back at its full current price; RefundRate applies to money only.
    return UpgradeRockPrice(*tower.historyUpgradeList.back());
}

Vec2 TowerShop::CellCenter(int row, int column) {
    auto* map = MapDataManager::Instance();
    return map ? map->ArrayToWorldPos(row, column) : Vec2{};
}

ShopRefusal TowerShop::CheckBuild(const TemplateRef& towerTemplate, Vec2 worldPos) {
    World* world = World::current();
    auto* map = MapDataManager::Instance();
    auto* registry = MapTowerManager::Instance();
    // A width of 0 means the map has no cells yet, which counts as no level. Build relies on this
    // line for its registry pointer.
    if (!world || !map || !registry || map->width == 0) return ShopRefusal::NoLevel;
    const TowerData_SO* data = TowerCatalog::DataOf(*world, towerTemplate);
    if (!data) return ShopRefusal::UnknownTower;
    Vector2Int cell = map->WorldToArrayPos(worldPos);
    if (!map->CheckIsInMap(cell.y, cell.x, true)) return ShopRefusal::OutsideArea;
    // The order of the tests decides which reason the player sees: a cell that is both taken and
    // unsuitable reports Occupied.
    if (registry->GetTower(worldPos)) return ShopRefusal::Occupied;
    if (!registry->CanBuild(worldPos, data->tilemapType)) return ShopRefusal::WrongTile;
    // Having exactly the price is enough.
    if (Money() < BuildPrice(*data)) return ShopRefusal::NotEnoughMoney;
    if (TechLevel() < data->techLevel) return ShopRefusal::TechLevel;
    auto* state = LevelStateManager::Instance();
    // Without a state manager the preparation rule is skipped, not failed.
    if (state && state->CurrentLevelState() == LevelState::Preparation && !data->buildInPrepare)
        return ShopRefusal::NotInPrepare;
    return ShopRefusal::None;
}

GameObject* TowerShop::Build(const TemplateRef& towerTemplate, Vec2 worldPos, ShopRefusal* refusal) {
    ShopRefusal why = CheckBuild(towerTemplate, worldPos);
    // Written on success too, so a reused variable never keeps an old reason.
    if (refusal) *refusal = why;
    if (why != ShopRefusal::None) return nullptr;
    // The registry is not tested for null because CheckBuild has already refused with NoLevel when
    // there is none.
    GameObject* built = MapTowerManager::Instance()->BuildTower(towerTemplate, worldPos, true);
    // The recorder hears only of builds that really produced a Tower.
    if (onBought && built)
        if (const Tower* tower = built->getComponent<Tower>()) onBought(*tower, -1);
    return built;
}

std::vector<const UpgradeData*> TowerShop::OfferedUpgrades(const Tower& tower) {
    std::vector<const UpgradeData*> out;
    if (!tower.upgradeList_SO || tower.level >= MaxSunTowerLevel()) return out;
    // Both the level and the branch must match exactly, so a tower on a branch sees that branch's
    // options only. The pointers lead into the tower's upgrade list and hold only while that list
    // is unchanged.
    for (const UpgradeData& option : tower.upgradeList_SO->upgradeList)
        if (option.needTowerLevel == tower.level && option.needRepackType == tower.reapckType)
            out.push_back(&option);
    return out;
}

ShopRefusal TowerShop::CheckUpgrade(const Tower& tower, int optionIndex) {
    // Tested apart from the offers: at the maximum level the offer list is empty, and the answer
    // would otherwise be NoSuchOption.
    if (tower.upgradeList_SO && tower.level >= MaxSunTowerLevel()) return ShopRefusal::MaxLevel;
    std::vector<const UpgradeData*> offered = OfferedUpgrades(tower);
    // The index counts within the offered options, not within the whole upgrade list. Negative
    // values are refused before the cast to size_t would turn them into huge ones.
    if (optionIndex < 0 || optionIndex >= static_cast<int>(offered.size())) return ShopRefusal::NoSuchOption;
    const UpgradeData& option = *offered[static_cast<size_t>(optionIndex)];
    if (Money() < UpgradeMoneyPrice(tower, option)) return ShopRefusal::NotEnoughMoney;
    if (Rock() < UpgradeRockPrice(option)) return ShopRefusal::NotEnoughRock;
    // The sun tower's level is the tech level; every other tower waits for it.
    if (!tower.gameObject().getComponent<SunTower>() && tower.level >= TechLevel())
        return ShopRefusal::TechLevel;
    return ShopRefusal::None;
}

ShopRefusal TowerShop::Upgrade(Tower& tower, int optionIndex) {
    ShopRefusal why = CheckUpgrade(tower, optionIndex);
    if (why != ShopRefusal::None) return why;
    // The vector is a temporary that dies with this statement, but the reference stays valid
    // because it binds to the option in the upgrade list, not to the vector's element.
    const UpgradeData& option = *OfferedUpgrades(tower)[static_cast<size_t>(optionIndex)];
    if (auto* level = LevelDataManager::Instance()) {
        level->GainMoney(-UpgradeMoneyPrice(tower, option));
        level->GainRock(-UpgradeRockPrice(option));
    }
    tower.TowerUpgrade(option, true);
    CursorEventHander::CallClickUpgradeButtonEvent();
    // Called after the upgrade, so the tower already has its new state, while the index still
    // refers to the options offered before it.
    if (onBought) onBought(tower, optionIndex);
    return ShopRefusal::None;
}

ShopRefusal TowerShop::CheckDegrade(const Tower& tower) {
    if (tower.historyUpgradeList.empty() || !tower.Data().canDegrade) return ShopRefusal::CannotDegrade;
    return ShopRefusal::None;
}

ShopRefusal TowerShop::Degrade(Tower& tower) {
    ShopRefusal why = CheckDegrade(tower);
    if (why != ShopRefusal::None) return why;
    // Both refunds read the last history entry, so they are worked out before TowerDegrade takes
    // that upgrade back.
    int money = DegradeMoneyRefund(tower);
    int rock = DegradeRockRefund(tower);
    if (auto* level = LevelDataManager::Instance()) {
        level->GainMoney(money);
        level->GainRock(rock);
    }
    tower.TowerDegrade(*tower.historyUpgradeList.back());
    CursorEventHander::CallTowerDegradeEvent(&tower);
    return ShopRefusal::None;
}

ShopRefusal TowerShop::Sell(Tower& tower) {
    if (!tower.Data().canSell) return ShopRefusal::CannotSell;
    auto* registry = MapTowerManager::Instance();
    // Checked before the event goes out, so listeners are not told of a sale that cannot take
    // place.
    if (!registry) return ShopRefusal::NoLevel;
    // Raised while the tower still stands, so listeners can read it.
    CursorEventHander::CallTowerSellEvent(&tower);
    registry->SellTower(&tower);
    return ShopRefusal::None;
}

} // namespace hs::game
