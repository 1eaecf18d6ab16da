// The save format of the player progress, both ways.
#include "game/progress/game_save_data.h"

#include <charconv>

namespace hs::game {

Json GameSaveData::ToJson() const {
    Json j = Json::object();
    j["gameVersion"] = static_cast<double>(gameVersion);
    j["medalCount"] = medalCount;
    j["coinCount"] = coinCount;
    j["lastExitChapterPageNameText"] = lastExitChapterPageNameText ? Json(*lastExitChapterPageNameText) : Json(nullptr);
    j["lastExitDeltaPosX"] = static_cast<double>(lastExitDeltaPosX);
    j["lastExitDeltaPosY"] = static_cast<double>(lastExitDeltaPosY);
    Json items = Json::array();
    for (Items i : playerItems) items.push_back(static_cast<int>(i));
    j["playerItems"] = items;
    j["playerAchievements"] = Json(playerAchievements);
    if (playerAchievements.empty()) j["playerAchievements"] = Json::array();
    j["levelDifficulty"] = static_cast<int>(levelDifficulty);
    Json dict = Json::object();
    for (auto& [level, inner] : clearLevelChallengeIndexDict) {
        Json o = Json::object();
        for (auto& [index, difficulty] : inner) o[std::to_string(index)] = difficulty;
        dict[level] = o;
    }
    j["clearLevelChallengeIndexDict"] = dict;
    j["currentTowerList"] = currentTowerList.empty() ? Json::array() : Json(currentTowerList);
    j["playerTowers"] = playerTowers.empty() ? Json::array() : Json(playerTowers);
    return j;
}

namespace {

bool IsInt32(const Json& v) {
    if (v.is_number_integer()) {
        auto x = v.get<int64_t>();
        return x >= INT32_MIN && x <= INT32_MAX;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        return d == static_cast<double>(static_cast<int64_t>(d)) && d >= INT32_MIN && d <= INT32_MAX;
    }
    return false;
}

int AsInt(const Json& v) { return v.is_number_integer() ? static_cast<int>(v.get<int64_t>()) : static_cast<int>(v.get<double>()); }

bool StringList(const Json& v, std::vector<std::string>& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_array()) return false;
    out.clear();
    for (auto& e : v) {
        if (!e.is_string()) return false;
        out.push_back(e.get<std::string>());
    }
    return true;
}

} // namespace

bool GameSaveData::FromJson(const Json& j, GameSaveData& out, std::string& error) {
    if (!j.is_object()) {
        error = "the file does not hold a JSON object";
        return false;
    }
    GameSaveData d;
    auto fail = [&](const char* member, const char* expected) {
        error = std::string("member \"") + member + "\" is not " + expected;
        return false;
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = *it;
        if (key == "gameVersion") {
            if (!v.is_number()) return fail("gameVersion", "a number");
            d.gameVersion = v.get<float>();
        } else if (key == "medalCount") {
            if (!IsInt32(v)) return fail("medalCount", "a whole number");
            d.medalCount = AsInt(v);
        } else if (key == "coinCount") {
            if (!IsInt32(v)) return fail("coinCount", "a whole number");
            d.coinCount = AsInt(v);
        } else if (key == "lastExitChapterPageNameText") {
            if (v.is_null()) d.lastExitChapterPageNameText.reset();
            else if (v.is_string()) d.lastExitChapterPageNameText = v.get<std::string>();
            else return fail("lastExitChapterPageNameText", "a text or null");
        } else if (key == "lastExitDeltaPosX") {
            if (!v.is_number()) return fail("lastExitDeltaPosX", "a number");
            d.lastExitDeltaPosX = v.get<float>();
        } else if (key == "lastExitDeltaPosY") {
            if (!v.is_number()) return fail("lastExitDeltaPosY", "a number");
            d.lastExitDeltaPosY = v.get<float>();
        } else if (key == "playerItems") {
            if (v.is_null()) continue;
            if (!v.is_array()) return fail("playerItems", "a list of item numbers");
            for (auto& e : v) {
                if (!IsInt32(e)) return fail("playerItems", "a list of item numbers");
                d.playerItems.push_back(static_cast<Items>(AsInt(e)));
            }
        } else if (key == "playerAchievements") {
            if (!StringList(v, d.playerAchievements)) return fail("playerAchievements", "a list of texts");
        } else if (key == "levelDifficulty") {
            if (!IsInt32(v)) return fail("levelDifficulty", "a difficulty number");
            d.levelDifficulty = static_cast<Difficulty>(AsInt(v));
        } else if (key == "clearLevelChallengeIndexDict") {
            if (v.is_null()) continue;
            if (!v.is_object()) return fail("clearLevelChallengeIndexDict", "an object");
            for (auto lv = v.begin(); lv != v.end(); ++lv) {
                if (!lv->is_object()) return fail("clearLevelChallengeIndexDict", "an object of objects");
                auto& inner = d.clearLevelChallengeIndexDict[lv.key()];
                for (auto ch = lv->begin(); ch != lv->end(); ++ch) {
                    int index = 0;
                    const std::string& k = ch.key();
                    auto [p, ec] = std::from_chars(k.data(), k.data() + k.size(), index);
                    if (ec != std::errc() || p != k.data() + k.size() || !IsInt32(*ch))
                        return fail("clearLevelChallengeIndexDict", "a map of challenge numbers to difficulties");
                    inner[index] = AsInt(*ch);
                }
            }
        } else if (key == "currentTowerList") {
            if (!StringList(v, d.currentTowerList)) return fail("currentTowerList", "a list of texts");
        } else if (key == "playerTowers") {
            if (!StringList(v, d.playerTowers)) return fail("playerTowers", "a list of texts");
        }
        // Members of other names are ignored.
    }
    out = std::move(d);
    return true;
}

} // namespace hs::game
