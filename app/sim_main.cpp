// heliostat-sim: the game without a window, for checks, screenshots and scripted runs.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/commands.h"
#include "tools/game_setup.h"

namespace {

// One row of the command table: main matches `name` against the first argument and returns what
// `run` returns as the process's exit code, while usage prints `help`. A new row is enough for
// both to know the command.
struct Command {
    const char* name;
    int (*run)(const hs::tools::Args&);
    const char* help;
};

// Searched from the top and printed in the same order, so with two equal names only the first
// could run.
const Command kCommands[] = {
    {"check-content", hs::tools::checkContent,
     "check-content [--content DIR]   load and validate all content"},
    {"play", hs::tools::play,
     "play --level NAME [--challenge N] [--difficulty Normal|Hard|Expert|Impossible] [--seed N] [--bot "
     "none|greedy]\n"
     "       [--script FILE] [--data-dir DIR] [--events FILE] [--max-game-seconds S] [--record FILE]   play "
     "a level "
     "headless"},
    {"run", hs::tools::run,
     "run --script FILE [--shots DIR] [--data-dir DIR] [--lang en|zh-CN] [--size WxH]\n"
     "       the whole game from start-up driven by a script (screenshots into DIR, else the current "
     "folder)"},
    {"levels", hs::tools::levels, "levels   print every level group as loaded, as JSON"},
    {"config", hs::tools::config, "config   print the game configuration as loaded, as JSON"},
    {"kinds", hs::tools::kinds,
     "kinds [--content DIR]   every tower, enemy, bullet, buff, item and achievement kind, as JSON"},
    {"difficulty-table", hs::tools::difficultyTable,
     "difficulty-table [--level NAME] [--seeds N] [--jobs N]   the bot on every level and difficulty, "
     "Markdown"},
    {"render-sound", hs::tools::renderSound,
     "render-sound --name NAME --out FILE.wav | --all DIR   synthesise audio to WAV"},
    {"ui-demo", hs::tools::uiDemo,
     "ui-demo --out FILE.png [--size WxH] [--lang en|zh-CN]   render the interface demo panel"},
    {"screenshot", hs::tools::screenshot,
     "screenshot --out FILE.png [--size WxH] [--scene NAME]   render a scene file to a PNG\n"
     "  screenshot --level NAME [--challenge N] [--script FILE] [--bot greedy] [--at S] [--lang en|zh-CN]\n"
     "             [--size WxH] [--frame-map] --out FILE.png   a level as the player sees it\n"
     "             (--frame-map: the camera shows the whole playable area)"},
};

void usage() {
    std::printf("usage: heliostat-sim COMMAND [options]\n\ncommands:\n");
    for (auto& c : kCommands)
        std::printf("  %s\n", c.help);
    std::printf("\nexit codes: 0 ok, 1 a failed run or expectation, 2 a bad command line or script\n");
}

} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is not examined when no command was given. Help is
    // recognised only in the command's place: "play --help" goes to play as an ordinary argument.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        usage();
        // Asking for help succeeds with 0; giving no command is a bad command line, 2.
        return argc < 2 ? 2 : 0;
    }
    // The command's own name is left out; with nothing after it the list is empty.
    hs::tools::Args args(argv + 2, argv + argc);
    // The std::string makes this a comparison of text; two char pointers would compare addresses.
    for (auto& c : kCommands)
        if (argv[1] == std::string(c.name)) return c.run(args);
    std::fprintf(stderr, "heliostat-sim: unknown command '%s'\n\n", argv[1]);
    usage();
    return 2;
}
