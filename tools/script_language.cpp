// The script reader: one vocabulary of steps and expectations, each with its members, their types and the
// forms (level, whole game) that can carry it out.
#include "tools/script_language.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/json_text.h"
#include "game/core/event_hubs.h"
#include "game/core/game_event.h"
#include "game/core/game_types.h"

namespace hs::tools {

using game::BuffType;

namespace {

// "Wanted" checks: an empty string when the value fits, else what it should be.
using Check = std::function<std::string(const Json&)>;

// Checks the JSON type first, because get on a value that is not a number would throw. The limits
// are compared as doubles, so a huge integer is refused before any caller narrows it to int. A
// value written as 3.0 is a float in JSON and fails too. The returned text lacks the member's
// name, which ParseStep puts in front.
std::string WholeNumber(const Json& v, double low, double high, const std::string& what) {
    if (!v.is_number_integer() || v.get<double>() < low || v.get<double>() > high) return "wants " + what;
    return "";
}

// With lowIncluded the bound itself passes: a wait of 0 is accepted, while botFor passes false and
// refuses 0. The upper bound kLongestWait always passes. The message gives the same two limits the
// test used.
std::string Seconds(const Json& v, double low, bool lowIncluded) {
    bool ok = v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() <= kLongestWait &&
              (lowIncluded ? v.get<double>() >= low : v.get<double>() > low);
    if (ok) return "";
    char text[96];
    std::snprintf(text, sizeof text, "wants seconds %s %g and at most %g", lowIncluded ? "from" : "above",
                  low, kLongestWait);
    return text;
}

// Fills out only when both numbers fit, so a failed read leaves the caller's cell as it was. The
// order is row, then column, and negative values down to -100000 are accepted.
bool ReadCell(const Json& v, CellRC& out) {
    auto fits = [](const Json& n) {
        return n.is_number_integer() && n.get<double>() >= -100000 && n.get<double>() <= 100000;
    };
    if (!v.is_array() || v.size() != 2 || !fits(v[0]) || !fits(v[1])) return false;
    out.row = v[0].get<int>();
    out.column = v[1].get<int>();
    return true;
}

// An empty list counts as a text list, so an expectation such as {"cards": []} is valid.
bool IsTextList(const Json& v) {
    if (!v.is_array()) return false;
    for (const Json& e : v)
        if (!e.is_string()) return false;
    return true;
}

// Finds the names by trying the values 1 to 64 and keeping those ToString gives a non-empty text
// for, in order of value. A buff numbered above 64 would be unknown to scripts until this limit is
// raised.
std::vector<std::string> BuffNames() {
    std::vector<std::string> out;
    for (int i = 1; i <= 64; ++i)
        if (const char* n = game::ToString(static_cast<BuffType>(i)); n && *n) out.push_back(n);
    return out;
}

// Rebuilds the whole name list on each call, which is acceptable while scripts are being parsed
// but not inside a frame loop.
bool IsBuffName(const std::string& name) {
    for (const std::string& n : BuffNames())
        if (n == name) return true;
    return false;
}

// SDL answers SDLK_UNKNOWN for a name it does not know, so spelling mistakes are found while the
// script is read and not when the key is pressed.
bool IsKeyName(const std::string& name) {
    return !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

// "None" is in RefusalNames but is turned away here: a step that expects no refusal simply leaves
// 'refused' out.
bool IsRefusalName(const std::string& name) {
    for (const std::string& n : RefusalNames())
        if (n == name && n != "None") return true;
    return false;
}

// Has, lacks: lists of state names.
std::string StateLists(const Json& v, const char* subject, const char* subjectWants) {
    // Shared by towerStates and enemyStates, which differ only in the subject member. Only the
    // presence of the subject is tested here; its value is left to the caller. Both lists may be
    // missing, so {"cell": [2, 3]} passes.
    if (!v.is_object())
        return std::string("wants {\"") + subject + "\": " + subjectWants +
               ", \"has\": [...], \"lacks\": [...]}";
    if (!v.contains(subject)) return std::string("wants its '") + subject + "'";
    for (auto& [key, value] : v.items()) {
        if (key == subject) continue;
        if (key != "has" && key != "lacks")
            return "has no member '" + key + "' (members are " + subject + ", has, lacks)";
        if (!IsTextList(value)) return "'" + key + "' wants a list of state names";
    }
    return "";
}

// One row for each member of an expect step. The check judges only the form of the expected value
// while the script is parsed, not whether the game matches it. Its text is shown after the quoted
// member name, so it has to read on from there, as in 'money' wants a whole number.
struct ExpectMember {
    const char* name;
    bool level, game; // the forms that can check it
    Check check;
};

// Built on first use and then kept for the whole run, so ParseStep may hold pointers to the rows.
// The order of the rows is also the order in which ExpectList names them in messages.
const std::vector<ExpectMember>& ExpectMembers() {
    static const std::vector<ExpectMember> members = {
        {"money", true, true, [](const Json& v) { return WholeNumber(v, -1e9, 1e9, "a whole number"); }},
        {"rock", true, true, [](const Json& v) { return WholeNumber(v, -1e9, 1e9, "a whole number"); }},
        {"state", true, true,
         [](const Json& v) -> std::string {
             // The is_string test sits in the loop condition, so a value of another type skips the
             // loop and gets the message below instead of making get throw.
             for (int i = 0; i <= 4 && v.is_string(); ++i)
                 if (v.get<std::string>() == game::ToString(static_cast<game::LevelState>(i))) return "";
             // This list is written by hand while the test asks ToString for values 0 to 4, so a
             // new level state needs a change in both places.
             return "is one of None, Preparation, Fight, Win, Lose";
         }},
        {"towerAt", true, true,
         [](const Json& v) -> std::string {
             // The cell read here is thrown away, as only the form matters. ParseStep reads it
             // again into the step once all members have passed.
             CellRC c;
             return ReadCell(v, c) ? "" : "wants [row, column]";
         }},
        {"towerName", true, true,
         [](const Json& v) -> std::string {
             return v.is_string() ? "" : "wants a text (\"\" for a free cell)";
         }},
        {"level", true, true, [](const Json& v) { return WholeNumber(v, 0, 1000, "a whole number"); }},
        {"health", true, true, [](const Json& v) { return WholeNumber(v, -1e9, 1e9, "a whole number"); }},
        {"cards", true, true,
         [](const Json& v) -> std::string {
             return IsTextList(v) ? "" : "wants the tower names of the build cards in order";
         }},
        {"selected", true, true,
         [](const Json& v) -> std::string {
             CellRC c;
             // Json compares a boolean only with a boolean, so 0 or an empty text does not count
             // as false here.
             return v == false || ReadCell(v, c)
                        ? ""
                        : "wants [row, column] of the tower the panels show, or false";
         }},
        {"notice", true, true,
         [](const Json& v) -> std::string {
             // False stands for no notice, and an empty text is refused so that there is only one
             // way to say it.
             return v == false || (v.is_string() && !v.get<std::string>().empty())
                        ? ""
                        : "wants the term of a refusal notice (\"UI_Refuse_WrongTile\") or false";
         }},
        {"scene", false, true,
         [](const Json& v) { return WholeNumber(v, 0, 3, "a scene number from 0 to 3"); }},
        {"difficulty", true, true,
         [](const Json& v) { return WholeNumber(v, -1, 3, "a difficulty from -1 (none chosen) to 3"); }},
        {"medals", true, true, [](const Json& v) { return WholeNumber(v, 0, 2147483647, "a whole number"); }},
        {"coins", true, true, [](const Json& v) { return WholeNumber(v, 0, 2147483647, "a whole number"); }},
        {"cleared", true, true,
         [](const Json& v) -> std::string { return v.is_string() ? "" : "wants a level group name"; }},
        {"active", true, true,
         [](const Json& v) -> std::string { return v.is_string() ? "" : "wants a scene object path"; }},
        {"hidden", true, true,
         [](const Json& v) -> std::string { return v.is_string() ? "" : "wants a scene object path"; }},
        {"text", true, true,
         [](const Json& v) -> std::string {
             // An empty object passes here, unlike in settings, which wants at least one member.
             bool ok = v.is_object();
             if (ok)
                 for (auto& [path, text] : v.items())
                     ok &= text.is_string();
             return ok ? "" : "wants {\"label path\": \"the text it shows\"}";
         }},
        {"played", true, true,
         [](const Json& v) -> std::string { return IsTextList(v) ? "" : "wants a list of sound names"; }},
        {"music", true, true,
         [](const Json& v) -> std::string { return v.is_string() ? "" : "wants a music clip name"; }},
        {"enemies", true, true,
         [](const Json& v) { return WholeNumber(v, 0, 1e9, "a whole number, 0 or more"); }},
        {"kills", true, true,
         [](const Json& v) { return WholeNumber(v, 0, 1e9, "a whole number, 0 or more"); }},
        {"walls", true, true,
         [](const Json& v) { return WholeNumber(v, 0, 1e9, "a whole number, 0 or more"); }},
        {"damageNumbers", true, true,
         [](const Json& v) { return WholeNumber(v, 0, 1e9, "a whole number, 0 or more"); }},
        {"settings", true, true,
         [](const Json& v) -> std::string {
             // Only the outer form is checked. The member names and values inside are accepted as
             // they are.
             return v.is_object() && !v.empty() ? "" : "wants {\"settings file member\": its value}";
         }},
        {"sunHealth", true, true, [](const Json& v) { return WholeNumber(v, -1e9, 1e9, "a whole number"); }},
        {"buffs", true, true,
         [](const Json& v) -> std::string {
             // The loop falls back to an empty array when the value is not a list of texts, so get
             // is never called on an element of another type. An empty list passes and stands for
             // no active buffs.
             bool ok = IsTextList(v);
             for (const Json& b : ok ? v : Json::array())
                 ok &= IsBuffName(b.get<std::string>());
             return ok ? "" : "wants the BuffType names of the active buffs in order";
         }},
        {"buffParams", true, true,
         [](const Json& v) -> std::string {
             bool ok = v.is_object();
             if (ok)
                 for (auto& [kind, list] : v.items()) {
                     // Uses &= without leaving early, so one bad kind or number anywhere spoils
                     // the result. A buff with an empty parameter list is accepted.
                     ok &= IsBuffName(kind) && list.is_array();
                     if (list.is_array())
                         for (const Json& n : list)
                             ok &= n.is_number();
                 }
             return ok ? "" : "wants {\"BuffType name\": [its parameters, oldest first]}";
         }},
        {"speedButtons", true, true,
         [](const Json& v) -> std::string {
             return v.is_boolean() ? "" : "wants true (the speed buttons take taps) or false";
         }},
        {"bounds", true, true,
         [](const Json& v) -> std::string {
             // Checks for four whole numbers within 100000 of zero, but not how they relate to
             // each other, such as left against right.
             bool ok = v.is_array() && v.size() == 4;
             for (const Json& n : ok ? v : Json::array())
                 ok &= n.is_number_integer() && std::abs(n.get<double>()) <= 100000;
             return ok ? "" : "wants [left, up, right, down]";
         }},
        {"towerStates", true, true,
         [](const Json& v) -> std::string {
             std::string e = StateLists(v, "cell", "[row, column]");
             CellRC c;
             // StateLists has to come back empty first: it proves that "cell" exists, and reading
             // a missing member of a const Json is undefined.
             if (e.empty() && !ReadCell(v["cell"], c)) e = "'cell' wants [row, column]";
             return e;
         }},
        {"enemyStates", true, true,
         [](const Json& v) -> std::string {
             std::string e = StateLists(v, "template", "\"enemies/...\"");
             // Relies on StateLists in the same way before it looks up "template".
             if (e.empty() && (!v["template"].is_string() || v["template"].get<std::string>().empty()))
                 e = "'template' wants an enemy template such as \"enemies/NormalSquare\"";
             return e;
         }},
        {"events", true, true,
         [](const Json& v) -> std::string {
             if (!v.is_object() || v.empty()) return "wants {\"WeatherChangeEvent\": 2}";
             for (auto& [name, count] : v.items()) {
                 // The known names come from the event trace itself, so a misspelled event is
                 // refused here and cannot pass as one that was raised 0 times.
                 const std::vector<std::string>& known = game::EventTrace::Names();
                 if (std::find(known.begin(), known.end(), name) == known.end())
                     return "'" + name + "' is not an event of the hubs (such as WeatherChangeEvent)";
                 // A count of 0 is valid and states that the event was not raised.
                 if (!count.is_number_integer() || count.get<double>() < 0 || count.get<double>() > 1e9)
                     return "'" + name + "' wants how many times it was raised, 0 or more";
             }
             return "";
         }},
        {"log", true, true,
         [](const Json& v) -> std::string {
             // An empty text is part of every line, so it would prove nothing and is refused.
             return v.is_string() && !v.get<std::string>().empty() ? "" : "wants a part of a log line";
         }},
    };
    return members;
}

// The name is also the JSON member that holds the step's main value: in {"wait": 2} it is both the
// kind and the key of the 2.
struct StepKind {
    const char* name;
    ScriptStep::Kind kind;
    bool level, game;
};

// ParseStep looks for each of these names among the members of a step, so none may double as an
// extra member of another step. A step called "cell", for example, would turn {"build": ...,
// "cell": ...} into two steps.
const StepKind kSteps[] = {
    {"wait", ScriptStep::Kind::Wait, true, true},
    {"tap", ScriptStep::Kind::Tap, true, true},
    {"tapNamed", ScriptStep::Kind::TapNamed, true, true},
    {"key", ScriptStep::Kind::Key, true, true},
    {"expect", ScriptStep::Kind::Expect, true, true},
    {"screenshot", ScriptStep::Kind::Screenshot, false, true},
    {"bot", ScriptStep::Kind::Bot, false, true},
    {"botFor", ScriptStep::Kind::BotFor, false, true},
    {"build", ScriptStep::Kind::Build, true, false},
    {"upgrade", ScriptStep::Kind::Upgrade, true, false},
    {"degrade", ScriptStep::Kind::Degrade, true, false},
    {"sell", ScriptStep::Kind::Sell, true, false},
    {"start", ScriptStep::Kind::Start, true, false},
    {"speed", ScriptStep::Kind::Speed, true, false},
    {"tapCard", ScriptStep::Kind::TapCard, true, false},
    {"tapCell", ScriptStep::Kind::TapCell, true, false},
    {"tapUi", ScriptStep::Kind::TapUi, true, false},
    {"waitFor", ScriptStep::Kind::WaitFor, true, false},
    {"give", ScriptStep::Kind::Give, true, false},
    {"spawn", ScriptStep::Kind::Spawn, true, false},
    {"buff", ScriptStep::Kind::Buff, true, false},
    {"endBuff", ScriptStep::Kind::EndBuff, true, false},
    {"skipTo", ScriptStep::Kind::SkipTo, true, false},
    {"hand", ScriptStep::Kind::Hand, true, true},
};

// Every form other than Level is treated as the whole game, so a third form would need a change
// here and in FormWords.
bool InForm(bool level, bool game, ScriptForm form) {
    return form == ScriptForm::Level ? level : game;
}

const char* FormWords(ScriptForm form) {
    return form == ScriptForm::Level ? "level scripts (heliostat-sim play)"
                                     : "whole-game scripts (heliostat-sim run)";
}

// Lists only the steps the given form can run, so an error message never suggests one that would
// be refused next.
std::string StepList(ScriptForm form) {
    std::string out;
    for (const StepKind& k : kSteps)
        if (InForm(k.level, k.game, form)) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

std::string ExpectList(ScriptForm form) {
    std::string out;
    for (const ExpectMember& m : ExpectMembers())
        if (InForm(m.level, m.game, form)) out += (out.empty() ? "" : ", ") + std::string(m.name);
    return out;
}

// Parses one step; an empty return means it is fine. Messages start with the member they are about.
std::string ParseStep(const Json& j, ScriptStep& s, ScriptForm form) {
    if (!j.is_object()) return "a step is an object such as {\"wait\": 2}";
    // The search goes on after the first match in order to catch a second one. {"wait": 1, "tap":
    // [5, 5]} gives an error naming both, in the order of the table and not of the script.
    const StepKind* kind = nullptr;
    for (const StepKind& k : kSteps)
        if (j.contains(k.name)) {
            if (kind) return "'" + std::string(kind->name) + "' and '" + k.name + "' are two steps; give one";
            kind = &k;
        }
    // An empty object has no first key to quote, so it is shown as {}.
    if (!kind) {
        std::string first = j.empty() ? std::string("{}") : "'" + j.begin().key() + "'";
        return "unknown step " + first + "; steps are " + StepList(form);
    }
    using K = ScriptStep::Kind;
    // Set before any check of the step's own members, because parseScript names the step in its
    // message from s.kind. The errors returned above leave the default kind, which parseScript
    // must not show.
    s.kind = kind->kind;
    // Each row of kSteps is true for at least one form, so a step that fails for this form can be
    // said to run in the other.
    if (!InForm(kind->level, kind->game, form))
        return "'" + std::string(kind->name) + "' runs only in " +
               FormWords(form == ScriptForm::Level ? ScriptForm::Game : ScriptForm::Level);
    const std::string key = kind->name;
    const Json& v = j[key];
    // Each case ends with this call, so a misspelled extra such as "refusd" is an error and not
    // silently ignored. The step's own key is allowed without being listed. "$comment" has no
    // exception here; only the top level of a script may carry it.
    auto allowOnly = [&](std::initializer_list<const char*> keys) -> std::string {
        for (auto& [member, value] : j.items()) {
            bool known = member == key;
            for (const char* k : keys)
                known |= member == k;
            if (!known) {
                std::string list = key;
                for (const char* k : keys)
                    list += std::string(", ") + k;
                return "'" + member + "' is not a member of " + key + " (members are " + list + ")";
            }
        }
        return "";
    };
    auto wants = [&](const std::string& what) { return "'" + key + "' wants " + what; };
    // The member is a parameter because the cell sits in different places: under "cell" for build
    // and spawn, under the step's own name for upgrade, degrade, sell and tapCell. A missing and a
    // malformed cell give the same message.
    auto cellOf = [&](const char* member) -> std::string {
        if (!j.contains(member) || !ReadCell(j[member], s.cell))
            return std::string("'") + member + "' wants [row, column]";
        s.hasCell = true;
        return "";
    };
    // A missing 'refused' is no error and leaves s.refused at its default. A name that is present
    // has to pass IsRefusalName.
    auto refusedOf = [&]() -> std::string {
        if (!j.contains("refused")) return "";
        if (!j["refused"].is_string() || !IsRefusalName(j["refused"].get<std::string>()))
            return "'refused' names a refusal such as \"WrongTile\", \"OutsideArea\" or \"NotEnoughMoney\"";
        s.refused = j["refused"].get<std::string>();
        return "";
    };
    auto text = [&](const Json& value) { return value.is_string() && !value.get<std::string>().empty(); };
    std::string e;
    switch (s.kind) {
    case K::Wait:
        // Seconds leaves out the subject of its sentence, so the step name is added in front here.
        if (!(e = Seconds(v, 0, true)).empty()) return "'wait' " + e;
        s.seconds = v.get<double>();
        return allowOnly({});
    case K::Tap:
        // The size and both types are tested before any get. The edges count as inside, so a point
        // exactly at kTapWidth and kTapHeight is accepted.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            v[0].get<double>() < 0 || v[1].get<double>() < 0 || v[0].get<double>() > kTapWidth ||
            v[1].get<double>() > kTapHeight)
            return wants("[x, y] in a 1920 x 1080 picture of the window");
        s.point = {v[0].get<float>(), v[1].get<float>()};
        return allowOnly({});
    case K::TapNamed:
        if (!text(v)) return wants("the name or path of a shown element");
        s.name = v.get<std::string>();
        return allowOnly({});
    case K::Key:
        // The rejected name is repeated in the message only when the value is a string, since get
        // would throw on anything else.
        if (!v.is_string() || !IsKeyName(v.get<std::string>()))
            return wants("a key name as SDL spells it, such as \"Escape\", \"Space\", \"R\" or \"F2\"" +
                         (v.is_string() ? ", not '" + v.get<std::string>() + "'" : std::string()));
        s.name = v.get<std::string>();
        return allowOnly({});
    case K::Screenshot:
        if (!v.is_string() || !IsSafeShotName(v.get<std::string>()))
            return wants("a file name inside the screenshot folder (relative, without \"..\")");
        s.name = v.get<std::string>();
        return allowOnly({});
    case K::Bot:
        // The only bot name there is, so nothing has to be stored in the step.
        if (v != "greedy") return wants("\"greedy\"");
        return allowOnly({});
    case K::BotFor:
        // Zero is refused here, unlike in wait.
        if (!(e = Seconds(v, 0, false)).empty()) return "'botFor' " + e + " of game time";
        s.seconds = v.get<double>();
        return allowOnly({});
    case K::Build:
        if (!text(v)) return wants("a tower name");
        s.name = v.get<std::string>();
        // The || stops at the first failure, so e holds the cell's error if there is one, and
        // refusedOf runs only after a good cell.
        if (!(e = cellOf("cell")).empty() || !(e = refusedOf()).empty()) return e;
        return allowOnly({"cell", "refused"});
    case K::Upgrade:
        // The value of the step is the cell itself, as in {"upgrade": [2, 3], "option": 1}.
        // Without "option", s.option keeps its default.
        if (!(e = cellOf("upgrade")).empty() || !(e = refusedOf()).empty()) return e;
        if (j.contains("option")) {
            if (!j["option"].is_number_integer() || j["option"].get<double>() < 0 ||
                j["option"].get<double>() > 100)
                return "'option' wants an index, 0 or more";
            s.option = j["option"].get<int>();
        }
        return allowOnly({"option", "refused"});
    case K::Degrade:
    case K::Sell:
        // The key is "degrade" or "sell", so the two steps share this code and still name the
        // right member in the error.
        if (!(e = cellOf(key.c_str())).empty() || !(e = refusedOf()).empty()) return e;
        return allowOnly({"refused"});
    case K::Start:
        // Only the boolean true is accepted: false would be a step that does nothing, and 1 is not
        // a boolean.
        if (v != true) return wants("true");
        return allowOnly({});
    case K::Speed:
        if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 10)
            return wants("a time scale above 0 and at most 10");
        // The field s.seconds carries the time scale here, not a duration, so its meaning depends
        // on s.kind.
        s.seconds = v.get<double>();
        return allowOnly({});
    case K::TapCard:
        if (!v.is_number_integer() || v.get<double>() < 0 || v.get<double>() > 100)
            return wants("a card index, 0 or more");
        // The card's position travels in s.option, as do the upgrade choice, the 'index' of a
        // target and the count of a spawn.
        s.option = v.get<int>();
        return allowOnly({});
    case K::TapCell:
        if (!(e = cellOf("tapCell")).empty()) return e;
        return allowOnly({});
    case K::TapUi:
    case K::WaitFor: {
        // The two steps read their target alike and part at the end: waitFor needs 'seconds',
        // tapUi may take 'optional', and each refuses the other's member through allowOnly.
        bool tap = s.kind == K::TapUi;
        if (!text(v)) return wants("a target such as \"start\" or a path below the interface");
        s.target = v.get<std::string>();
        // Only these five targets come in several copies to choose from. A new target of that sort
        // has to be added here and to the message below, or its 'index' is refused.
        bool indexed = false;
        for (const char* t : {"owned", "slot", "card", "upgrade", "speed"})
            indexed |= s.target == t;
        if (j.contains("index")) {
            if (!j["index"].is_number_integer() || j["index"].get<double>() < 0 ||
                j["index"].get<double>() > 1000)
                return "'index' wants a whole number, 0 or more";
            s.option = j["index"].get<int>();
        }
        if (j.contains("tower")) {
            if (!text(j["tower"])) return "'tower' wants a tower name such as \"ArrowTower\"";
            s.tower = j["tower"].get<std::string>();
        }
        // {"tapUi": "start", "index": 1} fails here, while {"tapUi": "card", "index": 1} goes on.
        if ((j.contains("index") || j.contains("tower")) && !indexed)
            return "'" + s.target + "' takes no 'index' or 'tower' (owned, slot, card, upgrade and speed do)";
        if (j.contains("index") && j.contains("tower")) return "give 'index' or 'tower', not both";
        // These two are in the indexed list, but only a number can pick one of them. That leaves
        // owned, slot and card as the targets that take 'tower'.
        if (!s.tower.empty() && (s.target == "upgrade" || s.target == "speed"))
            return "'" + s.target + "' is picked by 'index'";
        if (!tap) {
            // The time limit is required, so no waitFor can be written without an end. Only the
            // emptiness of the text from Seconds is used, as the message here states the limits
            // itself.
            if (!j.contains("seconds") || !Seconds(j["seconds"], 0, false).empty())
                return "'seconds' wants the longest wait, above 0 and at most " +
                       std::to_string(int(kLongestWait));
            s.seconds = j["seconds"].get<double>();
            return allowOnly({"index", "tower", "seconds"});
        }
        if (j.contains("optional")) {
            if (!j["optional"].is_boolean()) return "'optional' wants true or false";
            s.optional = j["optional"].get<bool>();
        }
        return allowOnly({"index", "tower", "optional"});
    }
    case K::Give:
        // An empty object is refused, but either member may be left out and then keeps its default
        // in the step.
        if (!v.is_object() || v.empty()) return wants("{\"money\": N, \"rock\": N}");
        for (auto& [member, value] : v.items()) {
            if (member != "money" && member != "rock")
                return "'" + member + "' is not a member of give (members are money, rock)";
            // Tested by absolute value, so negative amounts down to -100000000 are accepted. The
            // bound also keeps the value within an int.
            if (!value.is_number_integer() || std::abs(value.get<double>()) > 1e8)
                return "'" + member + "' wants a whole number up to 100000000";
            (member == "money" ? s.money : s.rock) = value.get<int>();
        }
        return allowOnly({});
    case K::Spawn:
        if (!text(v)) return wants("an enemy template such as \"enemies/NormalSquare\"");
        s.name = v.get<std::string>();
        // Set here so that a spawn without 'count' makes one enemy, whatever default s.option has.
        s.option = 1;
        if (j.contains("count")) {
            if (!j["count"].is_number_integer() || j["count"].get<double>() < 1 ||
                j["count"].get<double>() > 2000)
                return "'count' wants a whole number from 1 to 2000";
            s.option = j["count"].get<int>();
        }
        // The place may be given in one way or not at all. With neither member the step still
        // passes, and s.spawnpoint and s.hasCell keep their defaults.
        if (j.contains("spawnpoint") && j.contains("cell")) return "give 'spawnpoint' or 'cell', not both";
        if (j.contains("spawnpoint")) {
            if (!j["spawnpoint"].is_number_integer() || j["spawnpoint"].get<double>() < 0 ||
                j["spawnpoint"].get<double>() > 1000)
                return "'spawnpoint' wants the index of a spawnpoint of the map, 0 or more";
            s.spawnpoint = j["spawnpoint"].get<int>();
        }
        if (j.contains("cell") && !(e = cellOf("cell")).empty()) return e;
        return allowOnly({"count", "spawnpoint", "cell"});
    case K::Buff:
    case K::EndBuff:
        // The list of names for the message is put together only after a name has failed.
        if (!v.is_string() || !IsBuffName(v.get<std::string>())) {
            std::string names;
            for (const std::string& n : BuffNames())
                names += (names.empty() ? "" : ", ") + n;
            return wants("a BuffType name (" + names + ")");
        }
        s.name = v.get<std::string>();
        // Leaves before 'param' is read, so endBuff with a 'param' is refused as having an unknown
        // member.
        if (s.kind == K::EndBuff) return allowOnly({});
        if (j.contains("param")) {
            if (!j["param"].is_number() || !std::isfinite(j["param"].get<double>()) ||
                std::abs(j["param"].get<double>()) > 1e9)
                return "'param' wants a number";
            // The parameter shares the field s.seconds but may be any number up to 1e9 in size,
            // negative ones included.
            s.seconds = j["param"].get<double>();
        }
        return allowOnly({"param"});
    case K::SkipTo: {
        if (!v.is_object()) return wants("{\"day\": D, \"time\": \"Morning|Afternoon|Evening\"}");
        // The members of the inner object need their own check, since allowOnly sees only those of
        // the step around it.
        for (auto& [member, value] : v.items())
            if (member != "day" && member != "time")
                return "'" + member + "' is not a member of skipTo (members are day, time)";
        if (!v.contains("day") || !v["day"].is_number_integer() || v["day"].get<double>() < 1 ||
            v["day"].get<double>() > 1000)
            return "'day' wants the day to skip to, the first day being 1";
        s.day = v["day"].get<int>();
        // The default when "time" is left out: {"day": 3} means the morning of day 3.
        s.name = "Morning";
        if (v.contains("time")) {
            const Json& t = v["time"];
            // A value that is not a string is simply unequal to all three texts, so no type test
            // is needed before the get below.
            if (t != "Morning" && t != "Afternoon" && t != "Evening")
                return "'time' is one of Morning, Afternoon, Evening";
            s.name = t.get<std::string>();
        }
        return allowOnly({});
    }
    case K::Hand:
        // From 1 to 40 names. Repeated names are allowed and the order is kept; whether a tower of
        // that name exists is not tested here.
        if (!v.is_array() || v.empty() || v.size() > 40)
            return wants("the tower names of the build cards in order");
        for (const Json& name : v) {
            if (!text(name)) return wants("the tower names of the build cards in order");
            s.names.push_back(name.get<std::string>());
        }
        return allowOnly({});
    case K::Expect: {
        if (!v.is_object() || v.empty()) return wants("an object such as {\"money\": 130}");
        for (auto& [member, value] : v.items()) {
            // A member that exists but belongs to the other form gets the same message as an
            // unknown one, with the list for this form. "scene" in a level script is such a case.
            const ExpectMember* known = nullptr;
            for (const ExpectMember& m : ExpectMembers())
                if (member == m.name) known = &m;
            if (!known || !InForm(known->level, known->game, form))
                return "'" + member + "' is not an expectation of " + FormWords(form) +
                       " (expectations are " + ExpectList(form) + ")";
            if (std::string why = known->check(value); !why.empty()) return "'" + member + "' " + why;
        }
        // These three describe the tower on a cell, so they mean nothing without 'towerAt'. The
        // "level" here is a member of the expect object, not the script's own "level".
        for (const char* k : {"towerName", "level", "health"})
            if (v.contains(k) && !v.contains("towerAt")) return std::string("'") + k + "' needs 'towerAt'";
        // The result can be ignored because the check of 'towerAt' has already read the same
        // value. Note that s.hasCell is not set by this path.
        if (v.contains("towerAt")) ReadCell(v["towerAt"], s.cell);
        // The whole object is kept as JSON, so whoever carries out the step reads the expected
        // values from it by member name.
        s.expect = v;
        return allowOnly({});
    }
    }
    // Every row of kSteps has a case above that returns. A new row without a case would end up
    // here and be accepted with none of its members checked.
    return "";
}

// The flag ok tells a file that could not be read from an empty one, as both give an empty text.
// It starts as false, so each early return reports a failure.
std::string ReadFile(const std::string& path, bool& ok) {
    ok = false;
    std::error_code ec;
    // The error_code overload answers false instead of throwing when the path is missing or cannot
    // be examined. Folders are turned away here too.
    if (!std::filesystem::is_regular_file(path, ec)) return "";
    // No real script comes near this; a larger file is a mistake, not a script.
    if (std::filesystem::file_size(path, ec) > 4 * 1024 * 1024 || ec) return "";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A stream that failed to open is in a failed state without having reached the end, so ok
    // stays false in that case.
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

} // namespace

// The names a script may write after 'refused', apart from "None". A refusal missing from this
// list makes any script that names it fail to parse.
const std::vector<std::string>& RefusalNames() {
    static const std::vector<std::string> names = {
        "None",         "NoLevel",        "UnknownTower",  "OutsideArea", "WrongTile",
        "Occupied",     "NotEnoughMoney", "NotEnoughRock", "TechLevel",   "NotInPrepare",
        "NoSuchOption", "MaxLevel",       "CannotDegrade", "CannotSell"};
    return names;
}

// The way back from kind to name, used for error messages. The "?" appears only for a kind without
// a row in kSteps.
const char* StepName(ScriptStep::Kind kind) {
    for (const StepKind& k : kSteps)
        if (k.kind == kind) return k.name;
    return "?";
}

// Judges the text alone and does not touch the disk. "shots/a.png" passes; "../a.png", "/a.png"
// and "shots/", which ends without a file name, do not.
bool IsSafeShotName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    std::filesystem::path p(name);
    // Three tests, because on Windows "C:a.png" has a root name and "/a.png" a root directory
    // without either being absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole path parts, so "a..b.png" is still accepted.
    for (const auto& part : p)
        if (part == "..") return false;
    return p.has_filename();
}

// The presence of "level" alone decides, whatever its type. A bare list is a whole-game script,
// and so is an object with "map" but no "level", which parseScript then refuses because of "map".
ScriptForm scriptFormOf(const Json& document) {
    return document.is_object() && document.contains("level") ? ScriptForm::Level : ScriptForm::Game;
}

// Reads the members around the steps first, then the steps in order, and stops at the first error.
// On failure out may be partly filled, so use it only after true. On success error is left as it
// was.
bool parseScript(const Json& document, const std::string& file, Script& out, std::string& error,
                 ScriptForm form) {
    const Json* steps = &document;
    // Starts from an empty Script, so one that is used again keeps no steps or settings from an
    // earlier file.
    out = Script{};
    out.file = file;
    out.form = form;
    if (!document.is_object() && !document.is_array()) {
        error = file + ": a script is a list of steps or an object with \"steps\"";
        return false;
    }
    if (document.is_object()) {
        if (!document.contains("steps")) {
            error = file + ": a script is a list of steps or an object with \"steps\"";
            return false;
        }
        // Points into the document, which must outlive the loop below; nothing is copied.
        steps = &document["steps"];
        for (auto& [key, value] : document.items()) {
            if (key == "steps" || key == "$comment") continue;
            bool levelMember =
                key == "level" || key == "challenge" || key == "map" || key == "interface" || key == "screen";
            // Tested before the types, so a level member in a whole-game script gets this clearer
            // message even when its value is wrong as well.
            if (levelMember && form == ScriptForm::Game) {
                error = file + ": '" + key + "' is a member of level scripts (heliostat-sim play) only";
                return false;
            }
            // Each branch tests the name and the type together, so a known member with a bad value
            // falls through to the last else. {"challenge": 1000} ends there, as the range is 0 to
            // 999.
            if (key == "level" && value.is_string())
                out.level = value.get<std::string>();
            else if (key == "challenge" && value.is_number_integer() && value.get<double>() >= 0 &&
                     value.get<double>() < 1000)
                out.challenge = value.get<int>();
            else if (key == "map" && value.is_string())
                out.map = value.get<std::string>();
            else if (key == "interface" && value.is_boolean())
                out.interface = value.get<bool>();
            else if (key == "screen" && value.is_array() && value.size() == 2 &&
                     value[0].is_number_integer() && value[1].is_number_integer() &&
                     value[0].get<double>() >= 320 && value[1].get<double>() >= 240 &&
                     value[0].get<double>() <= 8192 && value[1].get<double>() <= 8192) {
                // Both sides have passed their limits, from 320 x 240 up to 8192 x 8192, so they
                // fit an int.
                out.screenWidth = value[0].get<int>();
                out.screenHeight = value[1].get<int>();
            } else {
                error =
                    file + ": '" + key +
                    "' is not a script member (steps, level, challenge, map, interface, screen) or has the "
                    "wrong type";
                return false;
            }
        }
    }
    // Only the object form can fail here, since a bare list is already known to be an array. An
    // empty list passes and gives a script without steps.
    if (!steps->is_array()) {
        error = file + ": \"steps\" must be a list";
        return false;
    }
    if (steps->size() > 100000) {
        error = file + ": more than 100000 steps";
        return false;
    }
    for (size_t i = 0; i < steps->size(); ++i) {
        // A new step each time, so members left out get their defaults and not the values of the
        // step before.
        ScriptStep s;
        std::string e = ParseStep((*steps)[i], s, form);
        if (!e.empty()) {
            // Tells from the wording whether ParseStep got as far as setting s.kind. If the
            // "unknown step" or "are two steps" message is reworded there, this test has to change
            // with it, or the message will name a step that was never recognised.
            bool named = (*steps)[i].is_object() && e.rfind("unknown step", 0) != 0 &&
                         e.find("are two steps") == std::string::npos;
            // Steps are counted from 0, so the third step of a list is reported as step 2, for
            // example "step 2 (start): 'start' wants true".
            error = file + ": step " + std::to_string(i) +
                    (named ? std::string(" (") + StepName(s.kind) + ")" : "") + ": " + e;
            return false;
        }
        out.steps.push_back(std::move(s));
    }
    return true;
}

// Kept apart from parseScript so that a caller can look at the document, for instance with
// scriptFormOf, before choosing the form to parse it in.
bool readScriptDocument(const std::string& path, Json& out, std::string& error) {
    bool ok = false;
    std::string text = ReadFile(path, ok);
    if (!ok) {
        error = path + ": cannot read the script";
        return false;
    }
    Diagnostics diag;
    // Any diagnostic counts as a failure, even when the parser itself reports success. The first
    // one becomes the error, and the plain text is used only when there is none to quote.
    if (!parseJsonText(text, out, diag, path) || !diag.all().empty()) {
        error = diag.all().empty() ? path + ": not valid JSON" : diag.all().front().toString();
        return false;
    }
    return true;
}

// The && keeps parseScript from running on a document that was not read, so out is untouched in
// that case, and error comes from whichever half failed. The form is the caller's choice and is
// not worked out from the file.
bool loadScript(const std::string& path, Script& out, std::string& error, ScriptForm form) {
    Json document;
    return readScriptDocument(path, document, error) && parseScript(document, path, out, error, form);
}

} // namespace hs::tools
