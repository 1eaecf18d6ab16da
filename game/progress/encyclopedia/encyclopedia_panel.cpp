// The encyclopedia panel.
#include "game/progress/encyclopedia/encyclopedia_panel.h"

#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/key_board_event_hander.h"
#include "game/progress/world_map/level_select_button.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/menu_util.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Shows the entries from BuildEncyclopedia as a grid of clickable items with a detail area for the
// selected one. Each opening discards the old items, builds the entries afresh from the progress
// and the level nodes in the world, and then selects one. The grid and the detail area share the
// entry list by index, so it must be filled before an item can be selected. Button wiring and the
// key listener are guarded by flags against being added twice.
void EncyclopediaPanel::start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = menus::FindIn<Button>(*this, openButton)) b->onClick.add([this] { OpenPanel(); });
    if (auto* b = menus::FindIn<Button>(*this, closeButton)) b->onClick.add([this] { ClosePanel(); });
}

void EncyclopediaPanel::onEnable() {
    if (subscribed_) return;
    KeyBoardEventHander::AddKeyPressedEvent(this, &EncyclopediaPanel::OnKeyPressedEvent);
    subscribed_ = true;
}

void EncyclopediaPanel::onDisable() {
    if (!subscribed_) return;
    KeyBoardEventHander::RemoveKeyPressedEvent(this, &EncyclopediaPanel::OnKeyPressedEvent);
    subscribed_ = false;
}

void EncyclopediaPanel::OnKeyPressedEvent(const std::string& key) {
    // The listener is active whenever the component is enabled, so a closed panel must ignore the
    // key.
    if (key == closeKey && IsOpen()) ClosePanel();
}

bool EncyclopediaPanel::IsOpen() const {
    auto* fade = gameObject().getComponent<FadePanel>();
    return fade ? fade->IsOpen() : gameObject().activeSelf();
}

void EncyclopediaPanel::ClosePanel() {
    if (auto* fade = gameObject().getComponent<FadePanel>()) fade->ClosePanel();
}

void EncyclopediaPanel::OpenPanel() {
    World& w = world();
    // Old items are looked up by id rather than held as pointers, so one that is already gone is
    // simply skipped.
    for (uint64_t id : shown_)
        if (GameObject* go = w.findById(id)) w.destroy(*go);
    shown_.clear();
    if (auto* fade = gameObject().getComponent<FadePanel>()) fade->OpenPanel();

    // The levels met are the world map's nodes.
    std::vector<const LevelDataGroup_SO*> groups;
    for (LevelSelectButton* node : w.findObjectsOfType<LevelSelectButton>())
        if (node->LevelDatas()) groups.push_back(node->LevelDatas());
    entries_ = BuildEncyclopedia(w, groups);

    GameObject* parentObject = menus::FindObject(*this, entryParent);
    Transform* parent = parentObject ? &parentObject->transform() : &transform();
    int known = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const EncyclopediaEntry& e = entries_[i];
        known += e.known ? 1 : 0;
        GameObject* go = InstantiateUi(w, TemplateRef{entryTemplate}, parent);
        // An entry whose item cannot be made is left out of the grid but stays in the list, so the
        // indices and the count below still hold.
        if (!go) continue;
        shown_.push_back(go->id());
        if (UiImage* icon = FindPart<UiImage>(*go, "Icon")) {
            SetIcon(icon, e.shape);
            icon->setColor(e.known ? e.color : silhouette);
        }
        if (Text* name = FindPart<Text>(*go, "Name")) {
            if (e.known)
                name->setTerm(e.nameKey);
            else
                name->setText(kUnknown);
        }
        // The handler keeps the index, not the entry's reference, because the next opening
        // replaces the whole list.
        if (auto* b = go->getComponent<Button>()) b->onClick.add([this, i] { Select(i); });
    }
    if (parentObject)
        if (auto* rect = dynamic_cast<RectTransform*>(&parentObject->transform())) rect->syncLayout();
    menus::SetLabel(*this, countLabel, std::to_string(known) + " / " + std::to_string(entries_.size()));
    // The first entry the player knows, else the first.
    size_t first = 0;
    // If only the third entry is known, the loop stops at 2. If none is known it runs to the size
    // of the list, and entry 0 is taken instead.
    while (first < entries_.size() && !entries_[first].known)
        ++first;
    if (!entries_.empty()) Select(first < entries_.size() ? first : 0);
}

void EncyclopediaPanel::Select(size_t i) {
    // Guards the reads below: an index past the end leaves the selection and the detail area as
    // they were.
    if (i >= entries_.size()) return;
    selected_ = i;
    const EncyclopediaEntry& e = entries_[i];
    auto* loc = world().getSystem<Localization>();
    if (UiImage* icon = menus::FindIn<UiImage>(*this, detailIcon)) {
        SetIcon(icon, e.shape);
        icon->setColor(e.known ? e.color : silhouette);
    }
    if (Text* name = menus::FindIn<Text>(*this, detailName)) {
        if (e.known)
            name->setTerm(e.nameKey);
        else
            name->setText(kUnknown);
    }
    // An unknown entry gets a general text for its kind, so its real description is not given
    // away.
    if (Text* describe = menus::FindIn<Text>(*this, detailDescribe))
        describe->setTerm(e.known ? e.describeKey
                                  : (e.tower ? "UI_Codex_UnknownTower" : "UI_Codex_UnknownEnemy"));
    std::string numbers;
    // Joins one line per number, with a line break before each but the first. Without a
    // Localization system the raw term stands in, as in "UI_Codex_Cost  50".
    if (e.known)
        for (const auto& [term, value] : e.numbers)
            numbers += (numbers.empty() ? "" : "\n") + (loc ? loc->text(term) : term) + "  " + value;
    // Set even when empty, so that choosing an unknown entry clears the numbers of the one shown
    // before.
    if (Text* t = menus::FindIn<Text>(*this, detailNumbers)) t->setText(numbers);
}

} // namespace hs::game
