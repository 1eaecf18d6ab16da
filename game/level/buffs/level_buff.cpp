// Names and descriptions of level buffs.
#include "game/level/buffs/level_buff.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "game/core/const_manager.h"

namespace hs::game {

// Builds the texts of a buff: a term is looked up in the current world's localization, then the
// parameter is written into its placeholders. A missing world, localization or term gives an empty
// string, so the raw key is not returned. Entering and leaving do nothing here, so a kind
// overrides only the side it needs.
std::string BuffParamText(float param) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(param));
    return buf;
}

std::string BuffTermText(const std::string& term) {
    if (term.empty()) return "";
    World* w = World::current();
    auto* loc = w ? w->getSystem<Localization>() : nullptr;
    if (!loc || !loc->has(term)) return "";
    return loc->text(term);
}

std::string ReplaceBuffParam(std::string text, float param) {
    const std::string value = BuffParamText(param);
    // The search resumes behind the inserted value: with 1.5, "{x} of {x}" becomes "1.5 of {x}",
    // then "1.5 of 1.5".
    for (size_t at = text.find("{x}"); at != std::string::npos; at = text.find("{x}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

std::string LevelBuff::CreateName(float param) const {
    std::string name = BuffTermText(buffNameKey);
    if (name.empty()) return "";
    return ReplaceBuffParam(std::move(name), param);
}

std::string LevelBuff::CreateDescribe(float param) const {
    std::string describe = BuffTermText(buffDescribeKey);
    if (describe.empty()) return "";
    // The list is formatted first, so the inserted number does not pass through MakeListInfoText.
    return ReplaceBuffParam(ConstManager::MakeListInfoText(describe), param);
}

void LevelBuff::OnWeatherEnter(float) const {}
void LevelBuff::OnWeatherExit(float) const {}

void LevelBuff::reflect(Reflector& r) {
    r.picture("buffIcon", buffIcon);
    r.field("buffNameKey", buffNameKey);
    r.field("buffDescribeKey", buffDescribeKey);
    r.field("showIcon", showIcon);
    r.field("mulExsit", mulExsit);
    r.field("removeExit", removeExit);
}

} // namespace hs::game
