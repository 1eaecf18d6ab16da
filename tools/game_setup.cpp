// Loading the content and assembling a headless game world.
#include "tools/game_setup.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/i18n/localization.h"
#include "engine/io/file_system.h"
#include "engine/physics/physics_assets.h"
#include "engine/physics/physics_world.h"
#include "engine/routine/routine_system.h"
#include "game/core/event_hubs.h"
#include "game/core/game_const_config.h"
#include "game/core/game_content.h"
#include "game/core/game_registry.h"
#include "game/level/level_data_group_so.h"
#include "game/services/audio_bridge.h"
#include "game/services/audio_manager.h"
#include "tools/asset_kinds.h"

namespace hs::tools {

// The source tree is added unconditionally, so the list has at least one entry even when SDL
// cannot tell the program's folder.
std::vector<std::string> contentDirCandidates() {
    std::vector<std::string> dirs;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path exe(base);
        // SDL leaves this string to the caller to free; exe already holds its own copy.
        SDL_free(base);
        // A program in /opt/games gives /opt/share/games/heliostat. The ".." is resolved in the
        // text only, without looking at the disk.
        dirs.push_back((exe / ".." / "share" / "games" / "heliostat").lexically_normal().string());
        dirs.push_back((exe / "content").lexically_normal().string());
    }
    dirs.push_back(HELIOSTAT_SOURCE_DIR "/content");
    return dirs;
}

std::string defaultContentDir() {
    // The search runs on the first call and its answer is kept for the life of the process, so
    // content that appears later is not noticed.
    static const std::string found = [] {
        std::vector<std::string> dirs = contentDirCandidates();
        for (const std::string& dir : dirs) {
            std::error_code ec;
            // A folder counts as content when it holds the configuration file. With the error
            // code, a place that cannot be examined is passed over instead of throwing.
            if (std::filesystem::is_regular_file(std::filesystem::path(dir) / game::kGameConfigPath, ec))
                return dir;
        }
        std::string places;
        for (const std::string& dir : dirs)
            places += (places.empty() ? "" : ", ") + dir;
        std::fprintf(stderr, "heliostat: the game's content was not found; looked in %s\n", places.c_str());
        return dirs.back();
    }();
    return found;
}

bool loadGameContent(AssetDatabase& db, const std::string& contentDir, Diagnostics& diag) {
    registerAssetKinds(db);
    registerGameKinds(db);
    // The levels are named even when loading reported errors, so whatever did load can still be
    // told apart in the logs.
    bool ok = db.load(contentDir, diag);
    // Name every level after its group file and position, for logs and the event log.
    for (auto& [path, group] : db.all<game::LevelDataGroup_SO>()) {
        // The database hands its assets out as const; the names are filled in here, before the
        // caller gets to use them.
        auto* g = const_cast<game::LevelDataGroup_SO*>(group);
        g->assetPath = path;
        // Positions count from 0, so the third level of a group named "Dawn" becomes "Dawn#2".
        for (size_t i = 0; i < g->levelDatas.size(); ++i)
            g->levelDatas[i].assetName = g->levelNameText + "#" + std::to_string(i);
    }
    return ok;
}

namespace {

// Scratch data folders are "heliostat-XXXXXX" (mkdtemp's six letters and digits), and hold the id of the
// process that made them in this file.
constexpr const char* kScratchOwnerFile = ".owner";

// Only a first sieve: "heliostat-data" fails on its length, but "heliostat-backup" passes, which
// is why the caller also checks the owner and the process id.
bool IsScratchName(const std::string& name) {
    static const std::string prefix = "heliostat-";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes the scratch folders of killed runs: only folders of our pattern, of this user, that name their
// maker and whose maker is gone. A folder without its owner file may be one just being made.
void RemoveStaleScratchFolders(const std::filesystem::path& base) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(base, ec);
    // Clearing up is a courtesy to later runs, so a folder that cannot be listed is no error for
    // this one.
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& dir = it->path();
        if (!IsScratchName(dir.filename().string())) continue;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a fitting name is skipped and not
        // its target examined.
        if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
        auto owner = FileSystem::readAll((dir / kScratchOwnerFile).string(), nullptr, 32);
        if (!owner) continue;
        char* end = nullptr;
        long pid = std::strtol(owner->c_str(), &end, 10);
        // Text without leading digits leaves end at the start. Zero and negative ids are refused
        // because they do not name a single process.
        if (end == owner->c_str() || pid <= 0 || !FileSystem::processGone(pid)) continue;
        // A failure here leaves ec set, but the loop's increment overwrites it before the next
        // test, so the remaining folders are still visited.
        fs::remove_all(dir, ec);
        if (!ec) Log::info("removed the scratch data folder of an ended run: " + dir.string());
    }
}

} // namespace

GameSession::GameSession() = default;

// The world goes first, while the database and the audio device it was built on still exist. The
// hubs are reset after it, and the scratch folder is deleted last, once nothing of the session can
// use it.
GameSession::~GameSession() {
    world_.reset();
    bridge_.reset();
    game::ResetAllEventHubs();
    if (ownsDataDir_) FileSystem::setDataDirOverride("");
    // Set only when start made the folder itself, so a data folder named by the caller is never
    // deleted here.
    if (!scratchDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratchDir_, ec);
    }
}

// The order matters: content, data folder, event hubs, world and systems, managers, start-up
// templates, audio bridge, first frame. After a false return the destructor still undoes whatever
// was set up.
bool GameSession::start(const GameSetupOptions& options, Diagnostics& diag) {
    std::string content = options.contentDir.empty() ? defaultContentDir() : options.contentDir;
    // Problems elsewhere in the content (the content check's business) do not stop a run; a game
    // without its configuration or managers cannot start.
    loadGameContent(db_, content, diag);
    if (!config()) {
        diag.error(game::kGameConfigPath, "", "the game configuration is missing or unreadable");
        return false;
    }
    std::string dataDir = options.dataDir;
    // A dataDir that was given wins over the scratch option; with neither, no override is set.
    if (dataDir.empty() && options.scratchDataDir) {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "heliostat-XXXXXX").string();
        // mkdtemp writes the chosen letters over the X's in place, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            diag.error(pattern, "",
                       std::string("cannot make a scratch data folder: ") + std::strerror(errno));
            return false;
        }
        scratchDir_ = dataDir = pattern;
        // Without this mark later runs leave the folder alone, so a failure only warns; the
        // destructor removes it either way.
        if (IoResult marked = FileSystem::writeFileAtomic(pattern + "/" + kScratchOwnerFile,
                                                          std::to_string(static_cast<long>(::getpid())));
            !marked)
            Log::warning(marked.message);
        // Comes after the marking; this run's own folder names a live process and is kept.
        RemoveStaleScratchFolders(base);
    }
    if (!dataDir.empty()) {
        // Has to precede the managers, whose first frame loads the progress from the data folder.
        FileSystem::setDataDirOverride(dataDir);
        ownsDataDir_ = true;
    }
    // The hubs belong to the process and may hold handlers of an earlier session. Resetting them
    // after the managers exist would drop the new handlers as well.
    game::ResetAllEventHubs();
    world_ = std::make_unique<World>();
    // Seeded before any system or manager is made, so random numbers drawn during the set-up
    // repeat as well.
    world_->random().setSeed(options.seed);
    world_->addSystem<RoutineSystem>();
    // The templates are passed by address, so db_ must outlive the world.
    world_->addSystem<game::GameContent>(&db_.templates());
    auto& loc = world_->addSystem<Localization>();
    if (!loc.load(content + "/i18n/terms.csv")) Log::warning("no localization table in " + content);
    std::vector<std::string> scenes;
    if (auto* list = db_.find<SceneList>("scenes/scenes.json")) scenes = list->paths();
    if (!options.sceneObjects)
        for (std::string& path : scenes) {
            // Each path is replaced at its own index, so scene numbers keep their meaning:
            // "scenes/Map" at 2 becomes "headless/scenes/Map", still at 2.
            std::string bare = "headless/" + path;
            Diagnostics ignored;
            db_.templates().addScene(bare, Json{{"objects", Json::array()}}, ignored);
            path = bare;
        }
    world_->addSystem<SceneManager>(db_.templates(), scenes);

    device_.open({.headless = options.headlessAudio});
    world_->addSystem<AudioSystem>(device_);
    applyLayerTable(db_, world_->system<PhysicsWorld>());

    GameObject* managers = db_.templates().instantiate(options.managersTemplate, *world_, nullptr, diag);
    if (!managers) {
        diag.error(options.managersTemplate + ".json", "", "the manager template could not be created");
        return false;
    }
    for (const std::string& name : options.startupTemplates) {
        GameObject* object = db_.templates().instantiate(name, *world_, nullptr, diag);
        if (!object) {
            diag.error(name + ".json", "", "the start-up template could not be created");
            return false;
        }
        // Keeps the object when the first scene, or a later one, is loaded.
        world_->dontDestroyOnLoad(*object);
    }
    // Sounds by name: "build" is audio/sounds/build.json, "battle" audio/music/battle.json.
    bridge_ =
        std::make_unique<game::AudioBridge>(device_, [this](const std::string& name) -> const AudioClip* {
            // A sound hides a piece of music of the same name. The lookup captures this session,
            // which therefore has to stay where it is.
            if (auto* clip = db_.find<AudioClip>("audio/sounds/" + name + ".json")) return clip;
            return db_.find<AudioClip>("audio/music/" + name + ".json");
        });
    // Attached before the first frame, so the bridge is in place when the managers start.
    if (auto* audio = game::AudioManager::Instance()) bridge_->Attach(*audio);
    frame();
    return true;
}

// Null before start has loaded the content, and when the file is missing or unreadable; start
// relies on that to refuse.
const game::GameConstConfig* GameSession::config() const {
    return db_.find<game::GameConstConfig>(game::kGameConfigPath);
}

std::vector<const game::LevelDataGroup_SO*> GameSession::levelGroups() const {
    std::vector<const game::LevelDataGroup_SO*> out;
    for (auto& [path, group] : db_.all<game::LevelDataGroup_SO>())
        out.push_back(group);
    return out;
}

// Compares the whole name exactly. When two groups share a name the first in levelGroups order is
// returned, and null when none fits.
const game::LevelDataGroup_SO* GameSession::findLevelGroup(const std::string& levelNameText) const {
    for (auto* g : levelGroups())
        if (g->levelNameText == levelNameText) return g;
    return nullptr;
}

} // namespace hs::tools
