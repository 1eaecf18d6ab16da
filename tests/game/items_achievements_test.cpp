// Items and achievements: the tech map's prices, locks, marks, lines and purchase; the level-clear
// achievement tables, earning once, the silent and hidden achievements; and the victory steps that give
// them, down to the save file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progress/achievements/achievement_info_button.h"
#include "game/progress/achievements/achievement_manager.h"
#include "game/progress/achievements/achievement_panel.h"
#include "game/progress/tech_map/item_select_button.h"
#include "game/progress/tech_map/item_select_button_parent.h"
#include "game/progress/tech_map/player_item_const_config.h"
#include "game/progress/tech_map/tech_map_ui_manager.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/select_panel_controller.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

using test::GameTest;

// Adds the panels, the achievement manager and the item prices to the game fixture. The managers
// point at achievementConfig and items, members of this class that are destroyed before the base's
// members, so it matters that TearDown has already ended the world by then.
class ItemsAndAchievements : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject& root = world->createObject("Progress extras");
        root.addComponent<InfoPanelController>();
        root.addComponent<SelectPanelController>();
        auto& achievements = root.addComponent<AchievementManager>();
        // The configuration gets one record for each entry of both tables, so any achievement
        // these tables can award exists. The hide flags keep their defaults; a test that needs one
        // sets it through Data.
        for (const auto* table :
             {&AchievementManager::MainLevelTable(), &AchievementManager::ExpertChallengeTable()})
            for (const auto& [level, name] : *table) {
                AchievementData a;
                a.name = name;
                achievementConfig.achievementDatas.push_back(a);
            }
        achievements.achievementConfig.ptr = &achievementConfig;
        achievements.achievementLevelIconsClear = {"Star"};
        achievements.achievementLevelIconsUnclear = {"Ring"};
        items.Item_CardSlot_7.itemType = Items::CardSlot_7;
        items.Item_CardSlot_7.itemCost = 1200;
        items.Item_CardSlot_8.itemType = Items::CardSlot_8;
        items.Item_CardSlot_8.itemCost = 3000;
        // Slot 8 needs slot 7, which gives the tech map test a locked item, an unlocking purchase
        // and a line between the two.
        items.Item_CardSlot_8.unlockCondition.requireItems = {Items::CardSlot_7};
        // The ConstManager comes from the base set-up, which gave it only the game configuration,
        // so the item records are attached here.
        ConstManager::Instance()->playerItemConstConfig.ptr = &items;
        // Runs a frame so that the components added here have started before the test body.
        world->frame(kFrame);
    }
    GameDataManager& Progress() { return *GameDataManager::Instance(); }
    // The panel on screen is counted along with the waiting ones, so a panel counts the same
    // whether it is still queued or already shown.
    size_t Queued() {
        return InfoPanelController::Instance()->QueuedCount() +
               (InfoPanelController::Instance()->PanelExsit() ? 1 : 0);
    }
    // Returns a reference into the configuration the manager points at, so a changed flag takes
    // effect directly. An unknown name throws, so a misspelt one fails the test instead of
    // changing nothing.
    AchievementData& Data(const std::string& name) {
        for (auto& a : achievementConfig.achievementDatas)
            if (a.name == name) return a;
        throw std::runtime_error(name);
    }

    // A tech-map item button as its template builds it: parent naming the item, outline, body with the
    // owned mark and the price, and the Refused catcher.
    ItemSelectButton& ItemNode(Items item, Vec2 at) {
        // The node hangs below the map, so MakeTechMap has to be called before this.
        GameObject& parent = world->createObject("Item", &map->transform());
        parent.replaceTransform<RectTransform>();
        // The cast is valid only because replaceTransform has just put a RectTransform in place of
        // the plain transform.
        static_cast<RectTransform&>(parent.transform()).setAnchoredPosition(at);
        parent.addComponent<ItemSelectButtonParent>().itemType = item;
        GameObject& go = world->createObject("Button", &parent.transform());
        go.replaceTransform<RectTransform>();
        for (const char* name : {"Outline", "Refused", "Body"}) {
            GameObject& part = world->createObject(name, &go.transform());
            part.replaceTransform<RectTransform>();
            part.addComponent<Button>();
        }
        GameObject* body = resolveUiPath(go, "Body");
        world->createObject("Owned", &body->transform()).replaceTransform<RectTransform>();
        GameObject& cost = world->createObject("Cost", &body->transform());
        cost.replaceTransform<RectTransform>();
        cost.addComponent<Text>();
        // The button component is added last, when its parent, outline, catcher and body with mark
        // and price all exist.
        return go.addComponent<ItemSelectButton>();
    }
    void MakeTechMap() {
        map = &world->createObject("TechMap");
        map->replaceTransform<RectTransform>();
        techMap = &map->addComponent<TechMapUIManager>();
        // A path below the map object. It has to match the names of the two objects created next,
        // which must exist before the lines are looked up.
        techMap->lineParent = "Content/Lines";
        GameObject& content = world->createObject("Content", &map->transform());
        content.replaceTransform<RectTransform>();
        world->createObject("Lines", &content.transform()).replaceTransform<RectTransform>();
    }
    // Lines are counted as children of the line parent, so nothing else may be put below that
    // object.
    int Lines() { return techMap->LineParent()->childCount(); }

    AchievementConfig achievementConfig;
    PlayerItemConstConfig items;
    // Both pointers stay null until MakeTechMap runs, so ItemNode and Lines depend on it.
    GameObject* map = nullptr;
    TechMapUIManager* techMap = nullptr;
};

TEST_F(ItemsAndAchievements, TheLevelClearTablesEarnByNameChallengeAndDifficulty) {
    struct Case {
        const char* level;
        int challenge;
        Difficulty difficulty;
        const char* earned; // "" for nothing
    };
    // Neighbouring rows differ in as little as possible: the "Level 2-4" rows with challenge 1
    // change only the difficulty, and the row with challenge 2 changes only the challenge. A
    // failure thus points at one rule.
    const Case cases[] = {
        {"Level 1-4", 0, Difficulty::Normal, "ClearStage1_4_C0"},
        {"Level 5-A", 0, Difficulty::Impossible, "ClearStage5_A_C0"}, // main levels on any difficulty
        {"Level 2-4", 1, Difficulty::Expert, "ClearStage2_4_C1_D2"},
        {"Level 2-4", 1, Difficulty::Hard, ""},
        {"Level 2-4", 1, Difficulty::Impossible, ""}, // Expert exactly
        {"Level 2-4", 2, Difficulty::Expert, ""},     // challenge 2 earns nothing
        {"Level 1-1", 0, Difficulty::Expert, ""},     // 1-1 is only in the Expert table
        {"level 1-4", 0, Difficulty::Normal, ""},     // names compare exactly
    };
    auto* manager = AchievementManager::Instance();
    for (const Case& c : cases) {
        // An achievement is earned once, so the list is emptied for each case; otherwise an
        // earlier row could decide the result of a later one.
        Progress().playerAchievements.clear();
        LogCapture log;
        manager->CheckClearLevelAchievement(c.level, c.challenge, c.difficulty, {"Cannon", "Wall"});
        // The log line gives the number of tower names passed in, here two, and is expected for
        // the rows that earn nothing as well.
        EXPECT_TRUE(log.contains("Build Tower Count:2"));
        std::vector<std::string> want;
        // An empty string starts with the terminating zero, so the expected list stays empty for
        // the rows that earn nothing.
        if (*c.earned) want.push_back(c.earned);
        EXPECT_EQ(Progress().playerAchievements, want) << c.level << " C" << c.challenge;
    }
}

TEST_F(ItemsAndAchievements, AnAchievementIsEarnedOnceSilentOnesShowNoPanelAndUnknownOnesAreLogged) {
    auto* manager = AchievementManager::Instance();
    // The tests compare against the count at the start, so panels already queued by the set-up do
    // not matter.
    size_t before = Queued();
    manager->CheckClearLevelAchievement("Level 1-4", 0, Difficulty::Normal, {});
    EXPECT_EQ(Queued(), before + 1);
    // Another difficulty of the same main level leads to the same achievement name, so this is a
    // repeat and not a new one.
    manager->CheckClearLevelAchievement("Level 1-4", 0, Difficulty::Hard, {});
    EXPECT_EQ(Queued(), before + 1) << "a second win shows no panel";
    EXPECT_EQ(Progress().playerAchievements, std::vector<std::string>{"ClearStage1_4_C0"});

    // The flag suppresses only the panel; the achievement is still recorded, as the check below
    // shows.
    Data("ClearStage1_S_C0").hideGetPanel = true;
    Progress().AddAchievement("ClearStage1_S_C0");
    EXPECT_EQ(Queued(), before + 1);
    EXPECT_TRUE(Progress().HasAchievement("ClearStage1_S_C0"));

    LogCapture log;
    // No record of the configuration has this name, so it is logged and left out of the player's
    // list instead of being stored.
    Progress().AddAchievement("ClearStage9_9_C0");
    EXPECT_TRUE(log.contains("Achievement not exsit"));
    EXPECT_FALSE(Progress().HasAchievement("ClearStage9_9_C0"));
}

TEST_F(ItemsAndAchievements, ThePanelHidesTitlesUntilEarnedAndDescriptionsWhenAsked) {
    Data("ClearStage1_8_C0").hideBeforeGet = true;
    Progress().AddAchievement("ClearStage1_A_C0");
    GameObject& go = world->createObject("AchievementPanel");
    go.replaceTransform<RectTransform>();
    auto& panel = go.addComponent<AchievementPanel>();
    panel.OpenPanel();
    // Finds a button through the index of its record, so it relies on the panel listing the
    // achievements in the order of the configuration. If the panel held fewer buttons, at() would
    // throw.
    auto entry = [&](const std::string& name) -> AchievementInfoButton& {
        const auto& all = AchievementManager::Instance()->AchievementDatas();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].name == name) return *panel.achievementInfoButtons.at(i);
        throw std::runtime_error(name);
    };
    ASSERT_EQ(panel.achievementInfoButtons.size(), achievementConfig.achievementDatas.size());
    EXPECT_EQ(entry("ClearStage1_4_C0").Title(), "???");
    EXPECT_EQ(entry("ClearStage1_4_C0").Describe(), "Achievement_ClearStage1_4_C0_Describe");
    EXPECT_EQ(entry("ClearStage1_8_C0").Title(), "???");
    EXPECT_EQ(entry("ClearStage1_8_C0").Describe(), "???");
    EXPECT_EQ(entry("ClearStage1_A_C0").Title(), "Achievement_ClearStage1_A_C0_Name");
    // Opening again lists each achievement once.
    panel.OpenPanel();
    world->frame(kFrame);
    // A panel that added entries without dropping the old ones would hold twice as many here.
    EXPECT_EQ(panel.achievementInfoButtons.size(), achievementConfig.achievementDatas.size());
}

TEST_F(ItemsAndAchievements, PricesLocksMarksAndLinesOfTheTechMap) {
    MakeTechMap();
    ItemSelectButton& seven = ItemNode(Items::CardSlot_7, {-200, 0});
    ItemSelectButton& eight = ItemNode(Items::CardSlot_8, {200, 0});
    Progress().coinCount = 1200;
    world->frame(kFrame);
    EXPECT_EQ(seven.CostText(), "1,200");
    EXPECT_TRUE(seven.Buyable()) << "a price equal to the coins";
    EXPECT_EQ(seven.CostColor(), ConstManager::Instance()->UIGreen);
    // Slot 8 is locked because slot 7 is not owned, and a locked item draws no line yet, so the
    // count below is 0.
    EXPECT_FALSE(eight.Unlocked());
    EXPECT_EQ(Lines(), 0);

    Progress().coinCount = 1199;
    // The coins are changed directly in the progress, so the buttons have to be told to compare
    // prices again. With 1199 coins against 1200 the item turns red and cannot be clicked, while
    // exactly 1200 was enough.
    techMap->RefreshItemButton();
    EXPECT_FALSE(seven.Buyable()) << "one coin short";
    EXPECT_EQ(seven.CostColor(), ConstManager::Instance()->UIRed);
    EXPECT_FALSE(resolveUiPath(seven.gameObject(), "Body")->getComponent<Button>()->interactable());

    // Declining the dialog changes nothing.
    Progress().coinCount = 1500;
    techMap->RefreshItemButton();
    // The click only opens the dialog; coins and item change hands on yes, so answering no has to
    // leave both as they were.
    seven.OnClick();
    SelectPanelController::Instance()->OnClickNo();
    EXPECT_EQ(Progress().coinCount, 1500);
    EXPECT_FALSE(Progress().HasItems(Items::CardSlot_7));

    int before = Progress().MaxSelectTower();
    seven.OnClick();
    SelectPanelController::Instance()->OnClickYes();
    world->frame(kFrame);
    // 1500 coins less the price of 1200 leave 300.
    EXPECT_EQ(Progress().coinCount, 300);
    EXPECT_TRUE(Progress().HasItems(Items::CardSlot_7));
    EXPECT_EQ(Progress().MaxSelectTower(), before + 1);
    EXPECT_TRUE(seven.Owned());
    EXPECT_TRUE(resolveUiPath(seven.gameObject(), "Body/Owned")->activeSelf());
    EXPECT_FALSE(seven.Buyable()) << "an owned item is not bought twice";
    EXPECT_TRUE(eight.Unlocked()) << "the item that needed it opens at once";
    EXPECT_EQ(Lines(), 1) << "with its line to the item it needs";
    // Unlocked and buyable are separate: the needed item is now owned, but the price of 3000 is
    // far above the 300 coins left.
    EXPECT_FALSE(eight.Buyable());
    // A second yes on a dialog left open is refused as well.
    seven.ClickYes();
    EXPECT_EQ(Progress().coinCount, 300);

    // The purchase was saved with the item as its number.
    std::ifstream in(dataDir.path() / "SAVE" / "GameSaveDataReleaseVersion.sav");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"coinCount\": 300,"), std::string::npos);
    // Slot 7 is stored as the number 1. The line breaks and spaces belong to the expected text, so
    // the layout of the file is checked too.
    EXPECT_NE(text.str().find("\"playerItems\": [\n    1\n  ],"), std::string::npos) << text.str();
}

TEST_F(ItemsAndAchievements, AVictoryGivesItsItemAndAchievementAndSavesThemInTheFileFormat) {
    LevelDataGroup_SO group;
    group.levelNameText = "Level 1-4";
    group.rewardType = Rewards::Item;
    group.getItem = Items::CardSlot_8;
    group.levelDatas.push_back(test::MakeLevel(2));
    auto* gm = GameManager::Instance();
    // The manager is given its current level by hand, so PayRewards can be tested without playing
    // one. The group, the level data and the challenge index are all set before the call.
    gm->currentLevelDataGroup = &group;
    // This points into the vector, so the level has to be added first: a later push_back could
    // move the element.
    gm->currentLevelData = &group.levelDatas[0];
    gm->currentChallengeIndex = 0;
    size_t before = Queued();
    gm->PayRewards({"Cannon"});
    // Slot 8 needs slot 7 to be bought, but as a level reward it is given even though slot 7 is
    // not owned.
    EXPECT_EQ(Queued(), before + 3) << "item, medal and achievement";
    gm->PayRewards({"Cannon"});
    EXPECT_EQ(Queued(), before + 3) << "a second win shows nothing new";

    std::ifstream in(dataDir.path() / "SAVE" / "GameSaveDataReleaseVersion.sav");
    std::stringstream text;
    text << in.rdbuf();
    // The file is read after both payments, so it also shows that nothing was stored twice: one
    // item, slot 8 as the number 2, and one achievement. The raw string keeps its line breaks and
    // indentation, so reformatting these lines would break the match.
    EXPECT_NE(text.str().find(R"("playerItems": [
    2
  ],
  "playerAchievements": [
    "ClearStage1_4_C0"
  ],)"),
              std::string::npos)
        << text.str();
}

TEST_F(ItemsAndAchievements, ATowerItemGivesItsTowerOnceWithItsOwnPanel) {
    Item_NewTower secret;
    secret.newTower = "SecretTower"; // a hidden tower of the test configuration
    // The link to the level is this name, which equals levelNameText of the group below. The group
    // sets no reward item of its own, so the tower comes from this record alone.
    secret.rewardOf = "Level 2-2";
    secret.itemIcon = "Hexagram";
    // The ConstManager points at this same configuration, so the new record is visible to it
    // without being attached again.
    items.newTowerItems.push_back(secret);
    LevelDataGroup_SO group;
    group.levelNameText = "Level 2-2";
    group.levelDatas.push_back(test::MakeLevel(2));
    auto* gm = GameManager::Instance();
    gm->currentLevelDataGroup = &group;
    gm->currentLevelData = &group.levelDatas[0];
    gm->currentChallengeIndex = 0;
    size_t before = Queued();
    gm->PayRewards({});
    // The tower comes from the hidden list of the test configuration and can be looked up by its
    // type once the level is won.
    EXPECT_NE(Progress().GetTowerTemplateByType("SecretTower"), nullptr);
    EXPECT_EQ(Queued(), before + 2) << "the tower item and the medal";
    EXPECT_TRUE(Progress().playerItems.empty()) << "a tower item is no item to own";
    gm->PayRewards({});
    EXPECT_EQ(Queued(), before + 2) << "a second win gives nothing new";
}

// A plain test without the game fixture, because the validation works on a record alone and needs
// no world.
TEST(ItemConfig, BadRecordsAreRefusedNamingTheMember) {
    // Each call builds a new valid record, so what one case spoils does not carry over to the
    // next.
    auto valid = [] {
        PlayerItemConstConfig c;
        Items types[] = {Items::CardSlot_7,  Items::CardSlot_8,  Items::CardSlot_9,
                         Items::CardSlot_10, Items::CardSlot_11, Items::CardSlot_12};
        // Runs parallel to types: the same position in both arrays has to mean the same slot,
        // because the loop below pairs them by index.
        ItemDataConfig* slots[] = {&c.Item_CardSlot_7,  &c.Item_CardSlot_8,  &c.Item_CardSlot_9,
                                   &c.Item_CardSlot_10, &c.Item_CardSlot_11, &c.Item_CardSlot_12};
        for (int i = 0; i < 6; ++i) {
            slots[i]->itemType = types[i];
            slots[i]->itemNameKey = "N";
            slots[i]->itemDescribeKey = "D";
        }
        return c;
    };
    struct Case {
        const char* what;
        std::function<void(PlayerItemConstConfig&)> spoil;
        const char* pointer; // "" when the record is fine
    };
    const Case cases[] = {
        {"as authored", [](PlayerItemConstConfig&) {}, ""},
        {"a slot of another number",
         [](PlayerItemConstConfig& c) { c.Item_CardSlot_9.itemType = Items::CardSlot_8; },
         "/Item_CardSlot_9/itemType"},
        {"a slot that needs itself",
         [](PlayerItemConstConfig& c) {
             c.Item_CardSlot_8.unlockCondition.requireItems = {Items::CardSlot_8};
         },
         "/Item_CardSlot_8/unlockCondition/requireItems"},
        {"a tower item with a slot type",
         [](PlayerItemConstConfig& c) {
             Item_NewTower t;
             t.itemType = Items::CardSlot_7;
             // Both text keys are filled in so that the slot type is the only thing wrong with
             // this tower item.
             t.itemNameKey = t.itemDescribeKey = "x";
             c.newTowerItems.push_back(t);
         },
         "/newTowerItems/0/itemType"},
    };
    for (const Case& c : cases) {
        PlayerItemConstConfig config = valid();
        c.spoil(config);
        Diagnostics diag;
        bool ok = config.validate(diag, "config/items.json");
        // An empty pointer means the record is expected to pass, so the result must be true
        // exactly for that case.
        EXPECT_EQ(ok, !*c.pointer) << c.what;
        if (*c.pointer) {
            // The message has to contain the file name followed by the path of the member, such as
            // "config/items.json: /Item_CardSlot_9/itemType". Only this part is searched for, so
            // the wording after it may change.
            EXPECT_NE(diag.toString().find(std::string("config/items.json: ") + c.pointer), std::string::npos)
                << c.what << ": " << diag.toString();
        }
    }
    // None (and any other value) reaches an empty record; the slots their own.
    PlayerItemConstConfig config = valid();
    EXPECT_EQ(config.GetItemInfo(Items::None).itemType, Items::None);
    EXPECT_EQ(config.GetItemInfo(Items::None).itemCost, 0);
    // Comparing addresses shows that the lookup returns the slot's own record and not a copy or
    // another slot with equal contents.
    EXPECT_EQ(&config.GetItemInfo(Items::CardSlot_11), &config.Item_CardSlot_11);
}

} // namespace
} // namespace hs::game
