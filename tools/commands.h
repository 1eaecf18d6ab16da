// The commands of heliostat-sim; each lives in its own file under tools/.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace hs {
class AssetDatabase;
}

namespace hs::tools {

using Args = std::vector<std::string>;

// Loads and validates all of content/; non-zero on any error or warning.
int checkContent(const Args& args);
// Renders the content-defined demo scene (or a named scene) to a PNG.
int screenshot(const Args& args);

// Synthesises a sound or piece of music from content/audio to WAV files.
int renderSound(const Args& args);

// Renders the interface demo panel to a PNG.
int uiDemo(const Args& args);

// The whole game from its start-up, driven by a script of taps, waits, screenshots and expectations.
int run(const Args& args);

// Prints listKinds of the loaded content.
int kinds(const Args& args);
// The greedy bot on every level group, challenge and difficulty for a run of seeds: a Markdown table.
int difficultyTable(const Args& args);
// Every tower, enemy, bullet, buff, item and achievement kind of the loaded content: members "towers",
// "enemies", "bullets", "buffs", "items" and "achievements", each a list of {"name", "class", "template"}
// (enemies also give their "enemyType"), in template order.
Json listKinds(const AssetDatabase& db);

// What a command accepts after its name. Each command declares its options and checks the whole command
// line against them before it does anything, so a typo or a bad number is refused instead of ignored.
enum class OptionKind { Flag, Text, Whole, Real, Size };
struct OptionDecl {
    const char* name;
    OptionKind kind = OptionKind::Text;
    // Whole and Real: the accepted range. Size: the least width (min) and height (max).
    double min = 0;
    double max = 0;
};
inline OptionDecl flagOption(const char* name) {
    return {name, OptionKind::Flag};
}
inline OptionDecl textOption(const char* name) {
    return {name, OptionKind::Text};
}
inline OptionDecl wholeOption(const char* name, double min, double max) {
    return {name, OptionKind::Whole, min, max};
}
inline OptionDecl realOption(const char* name, double min, double max) {
    return {name, OptionKind::Real, min, max};
}
inline OptionDecl sizeOption(const char* name, int minWidth, int minHeight) {
    return {name, OptionKind::Size, double(minWidth), double(minHeight)};
}
// True when every word of args is a declared option with a value of its kind (each at most once). Else
// prints "heliostat-sim COMMAND: <why, naming the option>" and "usage: heliostat-sim <usage>" on stderr and
// returns false; the command then exits with 2.
bool checkOptions(const Args& args, const char* command, const char* usage,
                  const std::vector<OptionDecl>& decls);
// Strict numbers: the whole text, plain digits (a leading '-' only when min < 0), within [min, max].
bool parseWhole(const std::string& text, long long min, long long max, long long& out);
// Strict reals: the whole text, finite, within [min, max].
bool parseReal(const std::string& text, double min, double max, double& out);
// The value of an option that checkOptions accepted, or fallback when it is absent.
long long wholeValue(const Args& args, const std::string& name, long long fallback);
double realValue(const Args& args, const std::string& name, double fallback);

// A --data-dir (or any output folder the user names) can be used: empty, an existing folder, or a missing
// folder whose parent exists (only the named folder is made, never its parents). Else false with why.
bool folderUsable(const std::string& option, const std::string& path, std::string& why);
// An output file can be written: its folder exists (nothing is made for it). Else false with why.
bool outputFolderExists(const std::string& option, const std::string& path, std::string& why);

// Value of "--name VALUE" in args, or fallback.
std::string option(const Args& args, const std::string& name, const std::string& fallback = "");
bool hasFlag(const Args& args, const std::string& name);
// The content folder: --content, else the source tree's content/.
std::string contentDir(const Args& args);
// Reads "WIDTHxHEIGHT" (or "WIDTHXHEIGHT"): plain digits, each side from its minimum up to 8192. False,
// leaving width and height as they were, for anything else.
bool parseSize(const std::string& text, int& width, int& height, int minWidth, int minHeight);

} // namespace hs::tools
