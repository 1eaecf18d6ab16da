// The world map scene: chapter pages, the lines of progress between level buttons, the remembered scroll
// position and chapter, and the level information panel opened by a level button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

struct LevelDataGroup_SO;
class LevelInfoPanel;

struct ChapterSelectButtonData {
    std::string chapterNameText;
    std::string mapContent; // path of the chapter's page from the map manager

    void reflect(Reflector& r) {
        r.field("chapterNameText", chapterNameText, {.required = true});
        r.field("mapContent", mapContent, {.required = true});
    }
};

class MapUIManager final : public Component {
  public:
    const char* typeName() const override { return "MapUIManager"; }

    static constexpr Vec3 kDefaultMapPos{-960, 540, 0};

    std::string lineTemplate = "ui/world_map/ProgressLine";
    std::string lineParent = "Content/Lines";
    std::string content = "Content";
    std::string levelInfoPanel = "LevelInfoPanel";
    std::vector<ChapterSelectButtonData> chapterSelectButtonDatas;
    std::string currentChapterName;

    void ResetMapPos();
    void RefreshLevelButton();
    void DestoryLines();
    Vec3 FindPosition(const std::string& levelName) const;
    void DrawLine(Vec3 a, Vec3 b, Transform* parent);
    Transform* LineParent() const;

    void OnClickChapterButtonEvent(const std::string& name, bool autoMove);
    void OnClickLevelButtonEvent(const LevelDataGroup_SO* group);
    void OnBackToMenuEvent();

    LevelInfoPanel* InfoPanel() const;
    Transform* Content() const;

    void reflect(Reflector& r) override {
        r.field("lineTemplate", lineTemplate);
        r.field("lineParent", lineParent);
        r.field("content", content);
        r.field("levelInfoPanel", levelInfoPanel);
        r.field("chapterSelectButtonDatas", chapterSelectButtonDatas);
    }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void StorePosition();
};

} // namespace hs::game
