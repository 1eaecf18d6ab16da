// heliostat: the game in a window.
#include <cstdio>

int main() {
    std::printf("Heliostat: the window build is not assembled yet; try heliostat-sim.\n");
    return 0;
}
