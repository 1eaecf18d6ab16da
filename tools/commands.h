// The commands of heliostat-sim; each lives in its own file under tools/.
#pragma once

#include <string>
#include <vector>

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

// Value of "--name VALUE" in args, or fallback.
std::string option(const Args& args, const std::string& name, const std::string& fallback = "");
bool hasFlag(const Args& args, const std::string& name);
// The content folder: --content, else the source tree's content/.
std::string contentDir(const Args& args);

} // namespace hs::tools
