#include "tools/commands.h"

#include <cstdio>

namespace hs::tools {

int checkContent(const Args& args) {
    std::printf("content check of %s: nothing to check yet\n", contentDir(args).c_str());
    return 0;
}

} // namespace hs::tools
