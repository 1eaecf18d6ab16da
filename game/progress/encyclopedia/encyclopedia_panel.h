// The encyclopedia, opened from the world map: a scrolling grid of every tower kind and enemy family (an
// unknown one a dark silhouette named "???"), and beside it the chosen entry's shape, name, description
// and numbers. Escape or the back button closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/progress/encyclopedia/encyclopedia.h"

namespace hs::game {

class EncyclopediaPanel final : public Component {
  public:
    const char* typeName() const override { return "EncyclopediaPanel"; }

    std::string entryTemplate = "ui/world_map/EncyclopediaEntry";
    std::string entryParent = "Window/List/Viewport/Content";
    std::string openButton; // from this object
    std::string closeButton = "Window/Close";
    std::string countLabel = "Window/Count";
    std::string detailIcon = "Window/Detail/Icon";
    std::string detailName = "Window/Detail/Name";
    std::string detailDescribe = "Window/Detail/Describe";
    std::string detailNumbers = "Window/Detail/Numbers";
    std::string closeKey = "Escape";
    Color silhouette{0.16f, 0.22f, 0.31f, 1};

    void reflect(Reflector& r) override {
        r.field("entryTemplate", entryTemplate);
        r.field("entryParent", entryParent);
        r.field("openButton", openButton);
        r.field("closeButton", closeButton);
        r.field("countLabel", countLabel);
        r.field("detailIcon", detailIcon);
        r.field("detailName", detailName);
        r.field("detailDescribe", detailDescribe);
        r.field("detailNumbers", detailNumbers);
        r.field("closeKey", closeKey);
        r.field("silhouette", silhouette);
    }

    void OpenPanel();
    void ClosePanel();
    bool IsOpen() const;
    // Shows entry i of Entries() in the detail area.
    void Select(size_t i);
    void OnKeyPressedEvent(const std::string& key);

    const std::vector<EncyclopediaEntry>& Entries() const { return entries_; }
    size_t Selected() const { return selected_; }

    static constexpr const char* kUnknown = "???";

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    std::vector<EncyclopediaEntry> entries_;
    std::vector<uint64_t> shown_;
    size_t selected_ = 0;
    bool bound_ = false;
    bool subscribed_ = false;
};

} // namespace hs::game
