// What the player can buy and get back for towers, with the checks the build cards, the tower panel and
// the upgrade buttons apply, so that scripts and bots go through exactly the same rules:
// build a kind at a cell, buy an upgrade option, degrade the last upgrade, sell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class GameObject;
}

namespace hs::game {

class Tower;
struct TowerData_SO;
struct UpgradeData;

// Why a request was refused; None when it may go ahead.
enum class ShopRefusal {
    None,
    NoLevel,      // no map or level data to build on
    UnknownTower, // the template holds no tower
    OutsideArea,  // the cell is outside the playable area
    WrongTile,    // the tile kind is not one the tower accepts
    Occupied,     // another tower stands there
    NotEnoughMoney,
    NotEnoughRock,
    TechLevel, // the level's tech level is below the kind's (or, for upgrades, not above the tower's level)
    NotInPrepare,  // the kind cannot be built during the preparation
    NoSuchOption,  // no upgrade offered at that index
    MaxLevel,      // the level's maximum tower level is reached
    CannotDegrade, // no upgrade to take back, or the kind cannot be degraded
    CannotSell,
};
// A short English explanation for logs and tool output.
const char* ToString(ShopRefusal refusal);

class TowerShop {
  public:
    TowerShop() = delete;

    // ---- prices and refunds, at the level's current rates ----
    // trunc(moneyCostRate x buildCost).
    static int BuildPrice(const TowerData_SO& data);
    // 1 during the level's first preparation, else the constants' sellFundsRate.
    static float RefundRate();
    // ceil(rate x TotalMoneyCost / 10) x 10, never above TotalMoneyCost.
    static int SellMoneyRefund(const Tower& tower);
    static int UpgradeMoneyPrice(const Tower& tower, const UpgradeData& option);
    static int UpgradeRockPrice(const UpgradeData& option);
    // Refunds for taking back the tower's last upgrade (0 and 0 without one); the money never above that
    // upgrade's price, so the first preparation gives back exactly what it cost.
    static int DegradeMoneyRefund(const Tower& tower);
    static int DegradeRockRefund(const Tower& tower);

    // ---- building ----
    // The centre of a cell of the map (row 0 at the top).
    static Vec2 CellCenter(int row, int column);
    static ShopRefusal CheckBuild(const TemplateRef& towerTemplate, Vec2 worldPos);
    // Checks, then builds with the price charged; null when refused (refusal says why).
    static GameObject* Build(const TemplateRef& towerTemplate, Vec2 worldPos, ShopRefusal* refusal = nullptr);

    // ---- upgrades ----
    // The options offered now, in list order (none at or above the level's maximum tower level).
    static std::vector<const UpgradeData*> OfferedUpgrades(const Tower& tower);
    static ShopRefusal CheckUpgrade(const Tower& tower, int optionIndex);
    // Charges both prices and applies the option (with its animation); raises ClickUpgradeButtonEvent.
    static ShopRefusal Upgrade(Tower& tower, int optionIndex);

    // ---- taking back ----
    static ShopRefusal CheckDegrade(const Tower& tower);
    // Pays both refunds, takes the last upgrade back and raises TowerDegradeEvent.
    static ShopRefusal Degrade(Tower& tower);
    // Raises TowerSellEvent, then the registry sells the tower.
    static ShopRefusal Sell(Tower& tower);

    // Told of every build (option -1) and upgrade (the option's index) the shop has just made, for a
    // recorder of the player's actions; empty when nothing records.
    static inline std::function<void(const Tower& tower, int upgradeOption)> onBought;
};

} // namespace hs::game
