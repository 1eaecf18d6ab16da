// Messages for the player (a picture, a title and a text), shown one at a time in a dialog. While one is
// on screen the keyboard passes only Escape and, during a fight, the game is paused (closing the last one
// gives back the speed the player had). Other parts feed it directly; the queue survives level loads, and
// what arrives while a level ends is held until the map is on screen.
#pragma once

#include <deque>
#include <string>

#include "engine/core/reflect.h"
#include "engine/routine/routine.h"
#include "engine/ui/ui_ref.h"
#include "game/core/singleton.h"

namespace hs {
class Text;
class UiImage;
class Button;
} // namespace hs

namespace hs::game {

class FadePanel;

// One message: a picture (a shape name or a picture path), a title and a text, all final texts.
struct InfoPanelData {
    std::string sprite;
    std::string title;
    std::string describe;
};

class InfoPanelController final : public Singleton<InfoPanelController> {
  public:
    const char* typeName() const override { return "InfoPanelController"; }
    void reflect(Reflector& r) override;

    UiRef<UiImage> image;
    UiRef<Text> titleLabel;
    UiRef<Text> describeLabel;
    // The dialog (a fading panel) and its close button.
    UiRef<FadePanel> panel;
    UiRef<Button> closeButton;

    void AddPanel(const InfoPanelData& data);
    void AddPanel(const std::string& sprite, const std::string& title, const std::string& describe);
    void ClosePanel();

    bool PanelExsit() const { return panelExsit; }
    size_t QueuedCount() const { return infoPanelDatas.size(); }
    // True from the end of a level until the map has been uncovered.
    bool Holding() const { return holding_; }

    void OnLevelOverEvent(bool isVictory, bool selfKill);
    void OnLevelUnloadEvent();

    // Real seconds after the map scene is in before held messages show: the cover lifts in 0.4.
    static constexpr float kReleaseDelay = 0.5f;

  protected:
    void Awake() override;
    void OnDestory() override;

  private:
    void TryShowNext();
    Routine CloseIE();
    Routine ReleaseIE();

    std::deque<InfoPanelData> infoPanelDatas;
    bool panelExsit = false;
    bool closing_ = false;
    bool holding_ = false;
    int speedBeforePause_ = -1; // the speed button to press again when the last message closes
};

} // namespace hs::game
