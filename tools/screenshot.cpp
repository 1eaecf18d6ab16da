#include "tools/commands.h"

#include <cstdio>

namespace hs::tools {

int screenshot(const Args&) {
    std::fprintf(stderr, "screenshot: not available yet\n");
    return 1;
}

} // namespace hs::tools
