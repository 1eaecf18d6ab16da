// The end-of-level statistics panel.
#include "game/ui/level_stats_panel_controller.h"

#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/routine/routine_system.h"
#include "engine/ui/text.h"
#include "game/core/level_event_hander.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/ui/menus/fade_panel.h"

namespace hs::game {

namespace {

// Gathers a level's numbers from the start and shows them as text once the level has ended. awake
// creates the LevelStatistics and subscribes to the level events; the level-over event starts
// ShowIE, which waits, opens the panel and then calls Refresh again and again until the unload
// event clears shown_. Refresh rebuilds every label from the statistics each time, so it keeps no
// text between calls and may be called at any moment while stats_ exists. Clock formats the time
// played.
std::string Clock(double seconds) {
    int s = static_cast<int>(seconds);
    char buf[32];
    // Minutes are not folded into hours and the fraction is dropped: 125.9 seconds gives 125,
    // shown as 2:05, and 3725 gives 62:05.
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

} // namespace

void LevelStatsPanelController::reflect(Reflector& r) {
    ReflectRef(r, "panel", panel);
    ReflectRef(r, "titleLabel", titleLabel);
    ReflectRef(r, "towerColumn", towerColumn);
    ReflectRef(r, "damageColumn", damageColumn);
    ReflectRef(r, "killColumn", killColumn);
    ReflectRef(r, "lineNames", lineNames);
    ReflectRef(r, "lineValues", lineValues);
    r.field("showDelay", showDelay, {0, 30});
    // At least one row is kept, so the strongest tower kind is listed by name whenever there is
    // one.
    r.field("maxRows", maxRows, {1, 20});
}

void LevelStatsPanelController::awake() {
    // The statistics exist before the handlers are added, so an event that leads to Refresh finds
    // them.
    stats_ = std::make_unique<LevelStatistics>(world());
    LevelEventHander::AddLevelOverEvent(this, &LevelStatsPanelController::OnLevelOverEvent);
    LevelEventHander::AddLevelUnloadEvent(this, &LevelStatsPanelController::OnLevelUnloadEvent);
}

// The handlers are taken off with the same object and method pairs that awake added, before the
// statistics they lead to are freed.
void LevelStatsPanelController::onDestroy() {
    LevelEventHander::RemoveLevelOverEvent(this, &LevelStatsPanelController::OnLevelOverEvent);
    LevelEventHander::RemoveLevelUnloadEvent(this, &LevelStatsPanelController::OnLevelUnloadEvent);
    stats_.reset();
}

void LevelStatsPanelController::OnLevelOverEvent(bool, bool selfKill) {
    // A level the player leaves from the menu ends at once: there is no ending to show it over.
    if (selfKill) return;
    startRoutine(*this, ShowIE());
}

Routine LevelStatsPanelController::ShowIE() {
    // Real time keeps the delay the same whatever the game speed is.
    co_await waitForSecondsRealtime(showDelay);
    Refresh();
    if (FadePanel* p = panel.get(*this)) p->OpenPanel();
    // This flag keeps the loop below alive; OnLevelUnloadEvent clears it, and the routine ends
    // after the wait it is in and one last Refresh.
    shown_ = true;
    // Kills after the end (the sun's last sweep) still count: the numbers follow until the map.
    while (shown_) {
        co_await waitForSecondsRealtime(0.25f);
        Refresh();
    }
}

void LevelStatsPanelController::OnLevelUnloadEvent() {
    shown_ = false;
    // The check matters because ClosePanel plays its bounce even on a panel that is not open.
    if (FadePanel* p = panel.get(*this); p && p->IsOpen()) p->ClosePanel();
}

void LevelStatsPanelController::Refresh() {
    if (!stats_) return;
    auto* loc = world().getSystem<Localization>();
    // Without a localization system the term itself is shown, so the labels are never left blank
    // for that reason.
    auto text = [&](const char* term) { return loc ? loc->text(term) : std::string(term); };
    const LevelStatistics& s = *stats_;
    if (Text* t = titleLabel.get(*this)) t->setTerm(s.victory ? "UI_Stats_Victory" : "UI_Stats_Defeat");

    std::string names = text("UI_Stats_Tower"), damage = text("UI_Stats_Damage"),
                kills = text("UI_Stats_Kills");
    // Each call adds exactly one line to all three columns; that is what keeps a name level with
    // its damage and kills.
    auto row = [&](const std::string& name, int64_t d, int k) {
        names += "\n" + name;
        damage += "\n" + std::to_string(d);
        kills += "\n" + std::to_string(k);
    };
    std::vector<LevelStatistics::PerTower> towers = s.TowersByDamage();
    // A copy that starts with what the statistics count as other and then takes in the kinds
    // beyond maxRows.
    LevelStatistics::PerTower rest = s.Other();
    for (size_t i = 0; i < towers.size(); ++i) {
        const auto& t = towers[i];
        // With maxRows 7 and nine kinds, indexes 0 to 6 get their own rows and 7 and 8 are added
        // to the rest. The list comes sorted by damage, so the weakest kinds are the ones merged.
        if (static_cast<int>(i) >= maxRows) {
            rest.damage += t.damage;
            rest.kills += t.kills;
            continue;
        }
        const TowerData_SO* data = TowerCatalog::DataOf(world(), TemplateRef{"towers/" + t.tower});
        // A kind with no data or no name key is shown by its template name.
        row(data && !data->towerNameKey.empty() ? text(data->towerNameKey.c_str()) : t.tower, t.damage,
            t.kills);
    }
    if (towers.empty() && rest.damage == 0 && rest.kills == 0) row(text("UI_Stats_NoTower"), 0, 0);
    if (rest.damage > 0 || rest.kills > 0) row(text("UI_Stats_Other"), rest.damage, rest.kills);
    if (Text* t = towerColumn.get(*this)) t->setText(names);
    if (Text* t = damageColumn.get(*this)) t->setText(damage);
    if (Text* t = killColumn.get(*this)) t->setText(kills);

    std::string lines = text("UI_Stats_Money") + "\n" + text("UI_Stats_Rock") + "\n" +
                        text("UI_Stats_SunLow") + "\n" + text("UI_Stats_TowersLost") + "\n" +
                        text("UI_Stats_Time");
    // The five values stand in the same order as the five names above, since the two labels are
    // matched by line alone. Adding 0.5 rounds the health share: 0.256 becomes 26.1 and is shown
    // as 26%.
    std::string values = "+" + std::to_string(s.moneyEarned) + " / -" + std::to_string(s.moneySpent) + "\n+" +
                         std::to_string(s.rockEarned) + " / -" + std::to_string(s.rockSpent) + "\n" +
                         std::to_string(static_cast<int>(s.sunHealthLow * 100 + 0.5f)) + "%\n" +
                         std::to_string(s.towersLost) + "\n" + Clock(s.secondsPlayed);
    if (Text* t = lineNames.get(*this)) t->setText(lines);
    if (Text* t = lineValues.get(*this)) t->setText(values);
}

} // namespace hs::game
