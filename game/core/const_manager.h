// The single instance that hands out the game-wide configuration assets and the interface colours,
// plus two helpers the panels share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_const_config.h"
#include "game/core/singleton.h"

namespace hs::game {

// Configuration assets of other subsystems; their records live with those subsystems.
struct TowerConstConfig;
struct EnemyConstConfig;
struct LevelBuffConstConfig;
struct PlayerItemConstConfig;

class ConstManager final : public Singleton<ConstManager> {
  public:
    const char* typeName() const override { return "ConstManager"; }

    AssetRef<TowerConstConfig> towerConstConfig;
    AssetRef<EnemyConstConfig> enemyConstConfig;
    AssetRef<GameConstConfig> gameConstConfig;
    AssetRef<LevelBuffConstConfig> levelBuffConstConfig;
    AssetRef<PlayerItemConstConfig> playerItemConstConfig;
    Color UIRed{1.0f, 0.29f, 0.33f, 1};
    Color UIGreen{0.35f, 1.0f, 0.55f, 1};
    Color UIDarkRed{0.75f, 0.15f, 0.2f, 1};
    Color UIDarkGreen{0.15f, 0.7f, 0.3f, 1};
    Color UIDarkYellow{0.85f, 0.7f, 0.15f, 1};

    // Money cost of an upgrade: baseMoney × rate × the buff cost rate (single precision, in that order),
    // truncated, then cut down to a multiple of 10.
    static int GetUpgradeCost(int baseMoney, float rate);
    static int GetUpgradeCost(int baseMoney, float rate, float moneyCostRate);
    // A localized "|"-separated text as lines beginning "- "; a missing text gives "".
    // (Texts, string views and C strings all convert; std::nullopt is the missing text.)
    static std::string MakeListInfoText(std::optional<std::string_view> target);

    // The game configuration of the registered manager, or null.
    static const GameConstConfig* GameConfig();

    // In the source file: the configuration references need their full types.
    void reflect(Reflector& r) override;
};

} // namespace hs::game
