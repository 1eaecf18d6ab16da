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
// Every tower, enemy, bullet, buff, item and achievement kind of the loaded content: members "towers",
// "enemies", "bullets", "buffs", "items" and "achievements", each a list of {"name", "class", "template"}
// (enemies also give their "enemyType"), in template order.
Json listKinds(const AssetDatabase& db);

// Value of "--name VALUE" in args, or fallback.
std::string option(const Args& args, const std::string& name, const std::string& fallback = "");
bool hasFlag(const Args& args, const std::string& name);
// The content folder: --content, else the source tree's content/.
std::string contentDir(const Args& args);
// Reads "WIDTHxHEIGHT" (or "WIDTHXHEIGHT"): plain digits, each side from its minimum up to 8192. False,
// leaving width and height as they were, for anything else.
bool parseSize(const std::string& text, int& width, int& height, int minWidth, int minHeight);

} // namespace hs::tools
