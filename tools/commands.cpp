#include "tools/commands.h"

namespace hs::tools {

std::string option(const Args& args, const std::string& name, const std::string& fallback) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

bool hasFlag(const Args& args, const std::string& name) {
    for (auto& a : args)
        if (a == name) return true;
    return false;
}

std::string contentDir(const Args& args) { return option(args, "--content", HELIOSTAT_SOURCE_DIR "/content"); }

} // namespace hs::tools
