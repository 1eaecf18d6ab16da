// One item of the tech map: locked (only its outline), or its body with icon and price, green when the
// coins suffice and red when not, the owned mark, and the purchase through the confirmation dialog. A
// tap on a locked, too dear or owned item tells the player why it cannot be bought.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

class ItemDataConfig;
class TechMapUIManager;

class ItemSelectButton final : public Component {
  public:
    const char* typeName() const override { return "ItemSelectButton"; }

    std::string buttonPanel = "Body";
    std::string outline = "Outline";
    std::string hasMask = "Body/Owned";
    std::string icon = "Body/Icon";
    std::string costLabel = "Body/Cost";
    std::string describe = "Body";
    std::string confirmKey = "UI_TechMap_Confirm";
    game::Items items = game::Items::None;
    const ItemDataConfig* itemData = nullptr;
    TechMapUIManager* techMapUIManager = nullptr;
    // Under the body: takes the taps the body refuses (too dear, owned) to say why.
    std::string refusedButton = "Refused";
    std::string nameLabel = "Body/Name";
    std::string tooDearTitleKey = "UI_TechMap_TooDearTitle"; // "{x} costs more than you have"
    std::string tooDearNeedKey = "UI_TechMap_TooDearNeed";   // "{x} coins (you have {n})"
    std::string tooDearHeadKey = "UI_TechMap_TooDearHead";   // the line above the price
    std::string ownedTitleKey = "UI_TechMap_OwnedTitle";     // "You own {x}"
    std::string ownedHeadKey = "UI_TechMap_OwnedHead";       // the line above its description

    game::Items Items() const { return items; }
    const ItemDataConfig* ItemData() const { return itemData; }

    void Init(game::Items item);
    void Refresh();
    void OnClick();
    void ClickYes();
    void ClickNo();
    // A tap on the outline or on a body that cannot be bought: the notice says why.
    void OnRefusedClick();

    // What Refresh showed, for tests and the headless tool.
    bool Unlocked() const { return unlocked_; }
    bool Owned() const { return owned_; }
    bool Buyable() const { return buyable_; }
    Color CostColor() const { return costColor_; }
    const std::string& CostText() const { return costText_; }

    void reflect(Reflector& r) override;

  protected:
    void start() override;

  private:
    std::string ItemName() const;

    bool bound_ = false;
    bool unlocked_ = false, owned_ = false, buyable_ = false;
    Color costColor_;
    std::string costText_;
};

} // namespace hs::game
