// The save format of the player progress, both ways.
#include "game/progress/game_save_data.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace hs::game {

// Turns a progress record into JSON and reads it back, repairing what it can. ToJson writes each
// member even when it is empty. FromJson starts from a record of defaults and passes members to
// small readers, which write a field when its value is usable and otherwise leave the default,
// while MemberReader collects a line for each repair. The clear map has its own reader,
// ReadClears, since it nests two levels deep. The result reaches `out` only at the end, so input
// that is no object leaves `out` untouched.
Json GameSaveData::ToJson() const {
    Json j = Json::object();
    j["gameVersion"] = static_cast<double>(gameVersion);
    j["medalCount"] = medalCount;
    j["coinCount"] = coinCount;
    j["lastExitChapterPageNameText"] =
        lastExitChapterPageNameText ? Json(*lastExitChapterPageNameText) : Json(nullptr);
    j["lastExitDeltaPosX"] = static_cast<double>(lastExitDeltaPosX);
    j["lastExitDeltaPosY"] = static_cast<double>(lastExitDeltaPosY);
    Json items = Json::array();
    for (Items i : playerItems)
        items.push_back(static_cast<int>(i));
    j["playerItems"] = items;
    j["playerAchievements"] = Json(playerAchievements);
    if (playerAchievements.empty()) j["playerAchievements"] = Json::array();
    j["levelDifficulty"] = static_cast<int>(levelDifficulty);
    // The map's names are unique already, so they are appended without the ordered object's lookup
    // (which would make a long clear record cost its length squared).
    Json dict = Json::object();
    auto& levels = dict.get_ref<Json::object_t&>();
    levels.reserve(clearLevelChallengeIndexDict.size());
    // JSON keys are texts, so challenge 12 is written as "12", the one form ReadClears accepts.
    // The order is that of the maps: levels by name, challenges by number, 2 before 10.
    for (auto& [level, inner] : clearLevelChallengeIndexDict) {
        Json o = Json::object();
        for (auto& [index, difficulty] : inner)
            o.get_ref<Json::object_t&>().emplace_back(std::to_string(index), difficulty);
        levels.emplace_back(level, std::move(o));
    }
    j["clearLevelChallengeIndexDict"] = dict;
    j["currentTowerList"] = currentTowerList.empty() ? Json::array() : Json(currentTowerList);
    j["playerTowers"] = playerTowers.empty() ? Json::array() : Json(playerTowers);
    return j;
}

namespace {

std::string Quoted(const std::string& text) {
    // Up to 40 bytes are shown whole; a text of 41 becomes its first 40 followed by three dots.
    std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    return "\"" + shown + "\"";
}

// What a bad value was, for the log line: short, never the whole of a long text or list.
std::string Shown(const Json& v) {
    if (v.is_string()) return Quoted(v.get<std::string>());
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    // Only numbers, booleans and null usually get this far, and their dump is short.
    return v.dump();
}

// A whole number in [min, max] (1.0 counts; 1.5 does not).
bool WholeIn(const Json& v, int64_t min, int64_t max, int& out) {
    // `out` is written only on success, so a caller's default survives a refused value.
    int64_t x = 0;
    if (v.is_number_integer()) {
        // An unsigned value above INT64_MAX would turn negative in the signed read below and might
        // then pass as in range, so it is refused first.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        x = v.get<int64_t>();
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is tested before the cast, because casting a double beyond the range of
        // int64_t is undefined. The negated form also refuses NaN, for which both comparisons are
        // false. 1.5 casts to 1, which differs from 1.5, and is refused.
        if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)) ||
            d != static_cast<double>(static_cast<int64_t>(d)))
            return false;
        x = static_cast<int64_t>(d);
    } else {
        return false;
    }
    // Integers meet their range check here. The callers' limits all fit an int, so the narrowing
    // that follows loses nothing.
    if (x < min || x > max) return false;
    out = static_cast<int>(x);
    return true;
}

// A real whose float form is finite and within [-limit, limit].
bool RealWithin(const Json& v, double limit, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Written as a negation so that NaN is refused as well; `out` then keeps its old value.
    if (!(d >= -limit && d <= limit)) return false;
    out = static_cast<float>(d);
    return true;
}

// Accepts 1 to 1024 bytes; the length is counted in bytes, not in characters.
bool ShortText(const Json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty() &&
           v.get_ref<const std::string&>().size() <= GameSaveData::kMaxTextBytes;
}

// Reads the members of one record, noting each repair.
class MemberReader {
  public:
    // Only references are kept, so the record and the repairs list must outlive the reader.
    MemberReader(const Json& object, std::vector<std::string>& repairs)
        : object_(object), repairs_(repairs) {}

    // The member, or nullptr (noted) when it is missing.
    const Json* get(const char* member, const std::string& defaultText) {
        // A member holding null is found and returned, so callers that accept null test for it
        // themselves. The returned pointer leads into the record and is good while that stays
        // unchanged.
        auto it = object_.find(member);
        if (it == object_.end()) {
            note(std::string("member \"") + member + "\" is missing; it is " + defaultText + " now");
            return nullptr;
        }
        return &*it;
    }
    // Only writes the note; the caller must have left the default in the field. A medalCount of -5
    // gives: member "medalCount" is -5, not a whole number from 0; it is 0 now.
    void wrong(const char* member, const Json& v, const char* expected, const std::string& defaultText) {
        note(std::string("member \"") + member + "\" is " + Shown(v) + ", not " + expected + "; it is " +
             defaultText + " now");
    }
    void dropped(const std::string& where, const std::string& why) {
        note(where + " " + why + "; it was dropped");
    }
    void note(std::string line) { repairs_.push_back(std::move(line)); }

  private:
    const Json& object_;
    std::vector<std::string>& repairs_;
};

void ReadWhole(MemberReader& r, const char* member, int64_t min, int64_t max, const char* expected,
               int& field) {
    // The field arrives holding its default, so the text for the note is taken before WholeIn can
    // overwrite it.
    const std::string def = std::to_string(field);
    if (const Json* v = r.get(member, def))
        if (!WholeIn(*v, min, max, field)) r.wrong(member, *v, expected, def);
}

void ReadReal(MemberReader& r, const char* member, double limit, const char* expected, float& field) {
    // The cast to int makes the note say "0" instead of "0.000000"; a default with a fraction
    // would lose it in the note.
    const std::string def = std::to_string(static_cast<int>(field));
    if (const Json* v = r.get(member, def))
        if (!RealWithin(*v, limit, field)) r.wrong(member, *v, expected, def);
}

// A list of short texts; bad elements are dropped, and repeated ones too when `unique`.
void ReadTexts(MemberReader& r, const char* member, bool unique, std::vector<std::string>& field) {
    const Json* v = r.get(member, "an empty list");
    // A missing list was noted by get; a null one counts as empty without a note.
    if (!v || v->is_null()) return;
    if (!v->is_array()) return r.wrong(member, *v, "a list of texts", "an empty list");
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& e = (*v)[i];
        std::string where = std::string(member) + "[" + std::to_string(i) + "]";
        // The limit counts the elements kept, not those read, so dropped ones use up no room. One
        // note covers the whole rest of the list.
        if (field.size() >= GameSaveData::kMaxListLength) {
            r.note(std::string("member \"") + member + "\" has more than " +
                   std::to_string(GameSaveData::kMaxListLength) + " elements; the rest was dropped");
            break;
        }
        // The type test must come first: the later branches read the element as a string, which
        // throws for another type.
        if (!ShortText(e))
            r.dropped(where, "is " + Shown(e) + ", not a name");
        else if (unique && std::find(field.begin(), field.end(), e.get<std::string>()) != field.end())
            r.dropped(where, Shown(e) + " is listed twice");
        else
            field.push_back(e.get<std::string>());
    }
}

// level name -> {challenge index (decimal text) -> best difficulty}; bad entries are dropped one by one.
void ReadClears(const Json& v, GameSaveData& d, MemberReader& r) {
    const std::string member = "clearLevelChallengeIndexDict";
    auto& clears = d.clearLevelChallengeIndexDict;
    for (auto lv = v.begin(); lv != v.end(); ++lv) {
        const std::string& level = lv.key();
        std::string where = member + "/" + Quoted(level);
        // Counts kept levels only, and returns after a single note instead of one for each
        // remaining level.
        if (clears.size() >= GameSaveData::kMaxClearedLevels) {
            r.note(member + " has more than " + std::to_string(GameSaveData::kMaxClearedLevels) +
                   " levels; the rest was dropped");
            return;
        }
        if (level.empty() || level.size() > GameSaveData::kMaxTextBytes) {
            r.dropped(where, "is no level name");
            continue;
        }
        if (!lv->is_object()) {
            r.dropped(where, "is " + Shown(*lv) + ", not an object of challenges");
            continue;
        }
        // Challenges are gathered here first, so that a level enters the map only if at least one
        // survives. The hint at the end of the map is cheap when levels come sorted, as ToJson
        // writes them; another order is still stored correctly.
        std::map<int, int> inner;
        for (auto ch = lv->begin(); ch != lv->end(); ++ch) {
            const std::string& k = ch.key();
            int index = -1, difficulty = -1;
            // from_chars stops at the first character it cannot use, so "12a" leaves p short of
            // the end, and a number too large for an int sets ec. "007" parses as 7, but to_string
            // gives "7", which differs, so it is dropped.
            auto [p, ec] = std::from_chars(k.data(), k.data() + k.size(), index);
            // Only the form the game writes ("0", "12"), so that no two texts name one challenge.
            if (ec != std::errc() || p != k.data() + k.size() || index < 0 || std::to_string(index) != k)
                r.dropped(where + "/" + Quoted(k), "is not a challenge number");
            else if (!WholeIn(*ch, static_cast<int>(Difficulty::Normal),
                              static_cast<int>(Difficulty::Impossible), difficulty))
                r.dropped(where + "/" + Quoted(k), "holds " + Shown(*ch) + ", not a difficulty from 0 to 3");
            else
                inner[index] = difficulty;
        }
        // A level is cleared when it has a challenge; an empty entry would read as cleared.
        if (inner.empty())
            r.dropped(where, "holds no cleared challenge");
        else
            clears.emplace_hint(clears.end(), level, std::move(inner));
    }
}

} // namespace

bool GameSaveData::FromJson(const Json& j, GameSaveData& out, std::string& error,
                            std::vector<std::string>& repairs) {
    if (!j.is_object()) {
        error = "the file does not hold a JSON object";
        return false;
    }
    // Each member starts at its default, which is what a missing or refused one keeps.
    GameSaveData d;
    MemberReader r(j, repairs);
    if (const Json* v = r.get("gameVersion", "0"))
        if (!RealWithin(*v, 1e6, d.gameVersion) || d.gameVersion < 0) {
            // RealWithin admits negative numbers down to -1e6 and has then already written the
            // field, so the default must be put back.
            d.gameVersion = 0;
            r.wrong("gameVersion", *v, "a version number", "0");
        }
    ReadWhole(r, "medalCount", 0, INT32_MAX, "a whole number from 0", d.medalCount);
    ReadWhole(r, "coinCount", 0, INT32_MAX, "a whole number from 0", d.coinCount);
    // null is a regular value here, meaning no page was stored, and so gets no repair note.
    if (const Json* v = r.get("lastExitChapterPageNameText", "null"); v && !v->is_null()) {
        if (ShortText(*v))
            d.lastExitChapterPageNameText = v->get<std::string>();
        else
            r.wrong("lastExitChapterPageNameText", *v, "a page name or null", "null");
    }
    // Scroll offsets are a few thousand at most; far beyond is damage, not a place on the map.
    ReadReal(r, "lastExitDeltaPosX", 1e7, "a scroll offset", d.lastExitDeltaPosX);
    ReadReal(r, "lastExitDeltaPosY", 1e7, "a scroll offset", d.lastExitDeltaPosY);
    if (const Json* v = r.get("playerItems", "an empty list"); v && !v->is_null()) {
        if (!v->is_array())
            r.wrong("playerItems", *v, "a list of item numbers", "an empty list");
        else
            for (size_t i = 0; i < v->size() && i < kMaxListLength; ++i) {
                const Json& e = (*v)[i];
                std::string where = "playerItems[" + std::to_string(i) + "]";
                // The number is checked before it becomes an Items value. From [1, 1, 9] the first
                // 1 is kept, the second is dropped as listed twice and 9 as out of range.
                int item = 0;
                if (!WholeIn(e, static_cast<int>(Items::CardSlot_7), static_cast<int>(Items::CardSlot_12),
                             item))
                    r.dropped(where, "is " + Shown(e) + ", not an item number from 1 to 6");
                else if (std::find(d.playerItems.begin(), d.playerItems.end(), static_cast<Items>(item)) !=
                         d.playerItems.end())
                    r.dropped(where, "item " + std::to_string(item) + " is listed twice");
                else
                    d.playerItems.push_back(static_cast<Items>(item));
            }
    }
    ReadTexts(r, "playerAchievements", true, d.playerAchievements);
    {
        // ReadWhole fills an int, so the enumeration passes through one. -1 is allowed here, while
        // the clear map takes only 0 to 3.
        int difficulty = static_cast<int>(d.levelDifficulty);
        ReadWhole(r, "levelDifficulty", -1, 3, "a difficulty from -1 to 3", difficulty);
        d.levelDifficulty = static_cast<Difficulty>(difficulty);
    }
    if (const Json* v = r.get("clearLevelChallengeIndexDict", "an empty object"); v && !v->is_null()) {
        if (!v->is_object())
            r.wrong("clearLevelChallengeIndexDict", *v, "an object", "an empty object");
        else
            ReadClears(*v, d, r);
    }
    // Repeated names are kept in the card list but dropped from the owned towers. Whether a name
    // still belongs to a tower is not tested here; GameDataManager::Apply decides that.
    ReadTexts(r, "currentTowerList", false, d.currentTowerList);
    ReadTexts(r, "playerTowers", true, d.playerTowers);
    // Members of other names are ignored.
    out = std::move(d);
    // True even after many repairs, so a caller learns of damage from `repairs`, not from the
    // result.
    return true;
}

} // namespace hs::game
