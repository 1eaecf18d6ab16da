// The settings file format, both ways.
#include "game/progress/opinion_save_data.h"

#include <cstdint>

namespace hs::game {

// Converts the settings record to JSON and back. Writing copies each member directly, while
// reading passes them through a Reader that checks type and range and adds a line to the repairs
// list for what it rejects. FromJson starts from a default-constructed record whose field values
// serve as the fallbacks, and assigns the result only at the end, so input that is not an object
// leaves the caller's record untouched.
OpinionSaveData::OpinionSaveData(std::optional<std::string> languageName, int musicVolume,
                                 int soundEffectVolume, int resolution_x, int resolution_y,
                                 DisplayMode displayMode, int particalLevelDelta, bool useDamageNumber,
                                 bool autoBorderMove, MouseMovementMode mouseMovementMode)
    : languageName(std::move(languageName)), musicVolume(musicVolume), soundEffectVolume(soundEffectVolume),
      resolution_x(resolution_x), resolution_y(resolution_y), displayMode(displayMode),
      particalLevelDelta(particalLevelDelta), useDamageNumber(useDamageNumber),
      autoBorderMove(autoBorderMove), movementMode(mouseMovementMode) {}

Json OpinionSaveData::ToJson() const {
    Json j = Json::object();
    // An unset name is written as null, not left out, because the reader accepts null silently but
    // notes a missing member as a repair.
    j["languageName"] = languageName ? Json(*languageName) : Json(nullptr);
    j["musicVolume"] = musicVolume;
    j["soundEffectVolume"] = soundEffectVolume;
    j["resolution_x"] = resolution_x;
    j["resolution_y"] = resolution_y;
    j["displayMode"] = static_cast<int>(displayMode);
    j["particalLevelDelta"] = particalLevelDelta;
    j["useDamageNumber"] = useDamageNumber;
    j["autoBorderMove"] = autoBorderMove;
    j["movementMode"] = static_cast<int>(movementMode);
    j["screenShake"] = screenShake;
    j["reducedFlashing"] = reducedFlashing;
    j["interfaceScale"] = interfaceScale;
    j["colourBlindPalette"] = colourBlindPalette;
    j["undoBuild"] = undoBuild;
    return j;
}

namespace {

// Describes a rejected value for a repair line and keeps that line short: a 50-byte string shows
// its first 40 bytes and "...", objects and lists are only named, and numbers, booleans and null
// appear as JSON text.
std::string Shown(const Json& v) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        return "\"" + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + "\"";
    }
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    return v.dump();
}

// Holds references to the JSON and the repairs list, so both must outlive it. A bad member adds a
// line and reading goes on with the next one.
class Reader {
  public:
    Reader(const Json& j, std::vector<std::string>& repairs) : j_(j), repairs_(repairs) {}

    // The member; nullptr when missing (noted unless `optional`, a member newer than some files).
    const Json* get(const char* member, const std::string& def, bool optional) {
        auto it = j_.find(member);
        if (it != j_.end()) return &*it;
        if (!optional) note(std::string("member \"") + member + "\" is missing; it is " + def + " now");
        return nullptr;
    }
    void wrong(const char* member, const Json& v, const char* expected, const std::string& def) {
        note(std::string("member \"") + member + "\" is " + Shown(v) + ", not " + expected + "; it is " +
             def + " now");
    }
    void note(std::string line) { repairs_.push_back(std::move(line)); }

    // The field must hold its default on entry, as it is changed only by a value that passes. An
    // interfaceScale of 200 against the range 90 to 150 leaves 100 in place and notes both the
    // value and the range. A number written with a fraction, such as 100.0, is not an integer to
    // the JSON library and is rejected too.
    void whole(const char* member, int min, int max, int& field, bool optional = false) {
        const int def = field;
        const Json* v = get(member, std::to_string(def), optional);
        if (!v) return;
        bool ok = false;
        // Large unsigned values are rejected before the conversion to int64_t, which could wrap
        // them into range: 18446744073709551615 would become -1, an acceptable volume.
        if (v->is_number_integer() && !(v->is_number_unsigned() && v->get<uint64_t>() > INT32_MAX)) {
            int64_t x = v->get<int64_t>();
            if (x >= min && x <= max) {
                field = static_cast<int>(x);
                ok = true;
            }
        }
        if (!ok) {
            std::string expected =
                "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
            wrong(member, *v, expected.c_str(), std::to_string(def));
        }
    }
    void flag(const char* member, bool& field, bool optional = false) {
        // The text is taken before the field can change, so a repair line names the default.
        const char* def = field ? "true" : "false";
        const Json* v = get(member, def, optional);
        if (!v) return;
        if (v->is_boolean())
            field = v->get<bool>();
        else
            wrong(member, *v, "true or false", def);
    }

  private:
    const Json& j_;
    std::vector<std::string>& repairs_;
};

} // namespace

bool OpinionSaveData::FromJson(const Json& j, OpinionSaveData& out, std::string& error,
                               std::vector<std::string>& repairs) {
    if (!j.is_object()) {
        error = "the file does not hold a JSON object";
        return false;
    }
    OpinionSaveData d;
    Reader r(j, repairs);
    // Null passes without a note and leaves the name unset. An empty string, one over 64 bytes or
    // another type also leaves it unset, but is listed as a repair.
    if (const Json* v = r.get("languageName", "null", false); v && !v->is_null()) {
        if (v->is_string() && !v->get_ref<const std::string&>().empty() &&
            v->get_ref<const std::string&>().size() <= 64)
            d.languageName = v->get<std::string>();
        else
            r.wrong("languageName", *v, "a language name or null", "null");
    }
    r.whole("musicVolume", kSilentDb, 0, d.musicVolume);
    r.whole("soundEffectVolume", kSilentDb, 0, d.soundEffectVolume);
    r.whole("resolution_x", 0, 100000, d.resolution_x);
    r.whole("resolution_y", 0, 100000, d.resolution_y);
    // The enum goes through an int because whole() writes to an int&. The bounds keep the cast
    // within the accepted values, so a new enumerator needs the upper bound raised here and in
    // reflect(), or its saved number is replaced by the default.
    int mode = static_cast<int>(d.displayMode);
    r.whole("displayMode", 0, 1, mode);
    d.displayMode = static_cast<DisplayMode>(mode);
    r.whole("particalLevelDelta", kMinParticalLevelDelta, 0, d.particalLevelDelta);
    r.flag("useDamageNumber", d.useDamageNumber);
    r.flag("autoBorderMove", d.autoBorderMove);
    int movement = static_cast<int>(d.movementMode);
    r.whole("movementMode", 0, 2, movement);
    d.movementMode = static_cast<MouseMovementMode>(movement);
    r.flag("screenShake", d.screenShake, true);
    r.flag("reducedFlashing", d.reducedFlashing, true);
    r.whole("interfaceScale", kMinInterfaceScale, kMaxInterfaceScale, d.interfaceScale, true);
    r.flag("colourBlindPalette", d.colourBlindPalette, true);
    r.flag("undoBuild", d.undoBuild, true);
    out = std::move(d);
    return true;
}

} // namespace hs::game
