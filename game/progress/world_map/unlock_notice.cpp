// The unlock notice of the world map.
#include "game/progress/world_map/unlock_notice.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/const_manager.h"
#include "game/core/key_board_event_hander.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Shows a bubble beside a tapped map element, saying what is locked and what it still needs, and
// closes it on a tap or the close key. Show binds the buttons if needed, composes both texts,
// opens the object and lets Place size and position the bubble. Hide undoes the opening; shown_
// makes a second Hide harmless, so taps and key presses can call it freely.
void UnlockNotice::start() {
    // Show calls this itself, so a second call must not add the click handlers again.
    if (bound_) return;
    bound_ = true;
    for (const std::string* path : {&catcher, &bubble})
        if (auto* b = menus::FindIn<Button>(*this, *path)) b->onClick.add([this] { Hide(); });
}

void UnlockNotice::onEnable() {
    // subscribed_ pairs each removal with one earlier add, so a repeated enable cannot register
    // the key handler twice.
    if (subscribed_) return;
    KeyBoardEventHander::AddKeyPressedEvent(this, &UnlockNotice::OnKeyPressedEvent);
    subscribed_ = true;
}

void UnlockNotice::onDisable() {
    if (!subscribed_) return;
    KeyBoardEventHander::RemoveKeyPressedEvent(this, &UnlockNotice::OnKeyPressedEvent);
    subscribed_ = false;
}

void UnlockNotice::OnKeyPressedEvent(const std::string& key) {
    if (key == closeKey) Hide();
}

void UnlockNotice::Show(const Transform& near, const std::string& what,
                        const std::vector<std::string>& needs) {
    Show(near, what, needs, titleKey, needsHeadKey);
}

void UnlockNotice::Show(const Transform& near, const std::string& what, const std::vector<std::string>& needs,
                        const std::string& titleTerm, const std::string& headTerm) {
    start(); // opened before its first frame: the closing taps are bound now
    title_ = menus::Localized(world(), titleTerm);
    menus::ReplaceAll(title_, "{x}", what);
    std::string list;
    // MakeListInfoText gets the needs as one string with "|" between them: "a" and "b" become
    // "a|b".
    for (const std::string& need : needs)
        list += (list.empty() ? "" : "|") + need;
    needs_ = menus::Localized(world(), headTerm) + "\n" + ConstManager::MakeListInfoText(list);
    menus::SetLabel(*this, titleLabel, title_);
    menus::SetLabel(*this, needsLabel, needs_);
    shown_ = true;
    if (auto* fade = gameObject().getComponent<FadePanel>())
        fade->OpenPanel();
    else
        gameObject().setActive(true);
    // One line more than the needs, for the heading: three needs make four lines, by default 110 +
    // 34 * 4 = 246 high.
    Place(near, needs.size() + 1);
}

void UnlockNotice::Place(const Transform& near, size_t lines) {
    GameObject* go = menus::FindObject(*this, bubble);
    RectTransform* rect = go ? menus::RectOf(*go) : nullptr;
    auto* parent = rect && rect->parent() ? dynamic_cast<RectTransform*>(rect->parent()) : nullptr;
    if (!rect || !parent) return;
    // The height comes first, since the position and the limits below use half of it.
    rect->setSizeDelta({rect->sizeDelta().x, baseHeight + lineHeight * static_cast<float>(lines)});
    Vec2 at =
        parent->inverseTransformPoint(near.position().xy()) + Vec2{0, offsetY + rect->sizeDelta().y * 0.5f};
    // Kept whole on the screen: a node at the top edge gets its bubble below the edge, not off it.
    Rect area = parent->rect();
    Vec2 half = rect->sizeDelta() * 0.5f;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // forbids; a bubble too wide for the area sits at the lower limit.
    at.x = std::clamp(at.x, area.x + half.x + margin,
                      std::max(area.x + half.x + margin, area.right() - half.x - margin));
    at.y = std::clamp(at.y, area.y + half.y + margin,
                      std::max(area.y + half.y + margin, area.bottom() - half.y - margin));
    rect->setAnchoredPosition(at);
}

void UnlockNotice::Hide() {
    if (!shown_) return;
    shown_ = false;
    if (auto* fade = gameObject().getComponent<FadePanel>())
        fade->ClosePanel();
    else
        gameObject().setActive(false);
}

} // namespace hs::game
