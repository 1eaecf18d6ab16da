// Mutants of real content files, loaded the way the game loads them: one file of every kind (records,
// templates, scenes, the terms table, the Tiled maps) with bytes flipped, spans cut or doubled, the text
// truncated, numbers made extreme, values swapped for others, nesting deepened. No mutant may crash,
// hang or throw, and every problem found names the mutated file. Seeded, so every run loads the same
// mutants; the sanitizer tree runs fewer of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/assets/tiled_map.h"
#include "engine/i18n/term_table.h"
#include "game/level/level_data_group_so.h"
#include "game/map/level_map_asset.h"
#include "tools/asset_kinds.h"
#include "tools/game_setup.h"

using namespace hs;
using namespace hs::game;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kMutantsPerFile = 8;
constexpr int kWholeContentMutants = 1; // a whole load takes seconds under the sanitizers
#else
constexpr int kMutantsPerFile = 40;
constexpr int kWholeContentMutants = 8;
#endif

const std::string kContent = std::string(HELIOSTAT_SOURCE_DIR) + "/content";

// FNV-1a: the same seed for a file name on every platform.
uint64_t Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Mutator {
  public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}

    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }

    std::string mutate(const std::string& text, bool json) {
        std::string s = text;
        int rounds = 1 + static_cast<int>(below(3));
        for (int r = 0; r < rounds; ++r)
            s = once(s, json);
        return s;
    }

  private:
    static constexpr const char* kNumbers[] = {
        "1e999",      "-1e999", "1e-320",     "-2147483648", "2147483648",
        "4294967296", "0",      "-1",         "1.5",         "9223372036854775808",
        "-0",         "1e308",  "0.00000001", "65536",       "18446744073709551616"};
    static constexpr const char* kValues[] = {
        "null", "[]", "{}", "\"\"", "true", "\"../../../etc/passwd\"", "\"\\u0000\""};

    std::string once(const std::string& s, bool json) {
        if (s.empty()) return "{";
        switch (below(json ? 9 : 6)) {
        case 0: { // flip a byte
            std::string t = s;
            t[below(t.size())] ^= static_cast<char>(1 + below(255));
            return t;
        }
        case 1: { // cut a span
            size_t at = below(s.size()), n = 1 + below(std::min<size_t>(64, s.size() - at));
            return s.substr(0, at) + s.substr(at + n);
        }
        case 2: { // double a span
            size_t at = below(s.size()), n = 1 + below(std::min<size_t>(256, s.size() - at));
            return s.substr(0, at + n) + s.substr(at, n) + s.substr(at + n);
        }
        case 3: // truncate
            return s.substr(0, below(s.size()));
        case 4: { // insert a separator or a quote (the CSV's own characters, JSON's too)
            static const std::string bits[] = {
                ",", "\"", "\r\n", "\n", "\"\"", "\xEF\xBB\xBF", std::string(1, '\0'), "\xFF"};
            const std::string& bit = bits[below(std::size(bits))];
            size_t at = below(s.size());
            return s.substr(0, at) + bit + s.substr(at);
        }
        case 5: { // a long line or cell
            size_t at = below(s.size());
            return s.substr(0, at) + std::string(1 + below(70000), 'x') + s.substr(at);
        }
        case 6:
            return replaceToken(s, true); // a number made extreme
        case 7:
            return replaceToken(s, false); // a value swapped for one of another type
        default: {                         // nesting: a value becomes a deep list
            size_t at = s.find(':', below(s.size()));
            if (at == std::string::npos) return s;
            size_t depth = below(2) ? 60 + below(10) : 10000;
            return s.substr(0, at + 1) + std::string(depth, '[') + std::string(depth, ']') + "," +
                   s.substr(at + 1);
        }
        }
    }

    // Replaces a number (numbers = true) or any value after a ':' with one from the lists.
    std::string replaceToken(const std::string& s, bool numbers) {
        for (int tries = 0; tries < 16; ++tries) {
            size_t at = below(s.size());
            if (numbers) {
                while (at < s.size() && !(std::isdigit(static_cast<unsigned char>(s[at])) || s[at] == '-'))
                    ++at;
                if (at >= s.size()) continue;
                size_t end = at + 1;
                while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '.' ||
                                          s[end] == '-' || s[end] == '+'))
                    ++end;
                return s.substr(0, at) + kNumbers[below(std::size(kNumbers))] + s.substr(end);
            }
            at = s.find(':', at);
            if (at == std::string::npos) continue;
            size_t start = at + 1;
            while (start < s.size() && s[start] == ' ')
                ++start;
            size_t end = start;
            if (end < s.size() && s[end] == '"') {
                ++end;
                while (end < s.size() && s[end] != '"')
                    end += s[end] == '\\' ? 2 : 1;
                ++end;
            } else {
                while (end < s.size() && s[end] != ',' && s[end] != '}' && s[end] != ']' && s[end] != '\n')
                    ++end;
            }
            if (end > s.size()) end = s.size();
            return s.substr(0, start) + kValues[below(std::size(kValues))] + s.substr(end);
        }
        return s;
    }

    std::mt19937_64 rng_;
};

// One content folder holding only the mutant, so everything reported must be about it.
class MutantFolder {
  public:
    MutantFolder() {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("heliostat-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    }
    ~MutantFolder() { fs::remove_all(root_); }
    std::string put(const std::string& rel, const std::string& text) {
        fs::remove_all(root_);
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << text;
        return root_.string();
    }

  private:
    fs::path root_;
};

// A file of every kind the content has (templates: one per top folder, their shapes differ most).
std::vector<std::string> SeedFiles() {
    AssetDatabase db;
    tools::registerAssetKinds(db);
    tools::registerGameKinds(db);
    Diagnostics diag;
    db.load(kContent, diag);
    std::map<std::string, std::string> byKind;
    for (const std::string& path : db.files()) {
        std::string kind = db.kindOf(path);
        if (kind.empty() || kind.find("raw") != std::string::npos ||
            kind.find("picture") != std::string::npos)
            continue;
        if (!db.raw(path) && path.find(".csv") == std::string::npos) continue; // pictures and other raw bytes
        std::string key = kind == "template" ? kind + ":" + path.substr(0, path.find('/')) : kind;
        byKind.emplace(key, path);
    }
    std::vector<std::string> out;
    for (auto& [kind, path] : byKind)
        out.push_back(path);
    return out;
}

} // namespace

TEST(ContentFuzz, MutantsOfEveryKindOfFileAreRefusedByNameNeverCrashOrThrow) {
    std::vector<std::string> seeds = SeedFiles();
    ASSERT_GE(seeds.size(), 10u) << "a seed per kind of file";
    bool sawMap = false, sawTerms = false, sawLevel = false;
    MutantFolder folder;
    int refused = 0, mutants = 0;
    for (const std::string& path : seeds) {
        sawMap |= path.ends_with(".tmj");
        sawTerms |= path.ends_with(".csv");
        sawLevel |= path.rfind("levels/", 0) == 0 && path.ends_with(".json");
        std::string original = ReadText(fs::path(kContent) / path);
        Mutator mutator(Hash(path));
        bool json = !path.ends_with(".csv");
        for (int i = 0; i < kMutantsPerFile; ++i) {
            std::string mutant = mutator.mutate(original, json);
            std::string dir = folder.put(path, mutant);
            AssetDatabase db;
            tools::registerAssetKinds(db);
            tools::registerGameKinds(db);
            Diagnostics diag;
            bool ok = false;
            EXPECT_NO_THROW(ok = db.load(dir, diag)) << path << " mutant " << i;
            ++mutants;
            refused += ok ? 0 : 1;
            for (auto& d : diag.all()) {
                if (d.file != path) {
                    ADD_FAILURE() << path << " mutant " << i
                                  << ": a problem that does not name the file: " << d.toString();
                    break;
                }
            }
            if (!ok && diag.errorCount() == 0)
                ADD_FAILURE() << path << " mutant " << i << ": refused without a word";
            // What the game would start from such a file: a level that cannot be played says why.
            for (auto& [groupPath, group] : db.all<LevelDataGroup_SO>())
                for (auto& level : group->levelDatas) {
                    std::string why;
                    if (!LevelCanBePlayed(level, why)) {
                        EXPECT_FALSE(why.empty());
                    }
                }
        }
    }
    EXPECT_TRUE(sawMap && sawTerms && sawLevel) << "a Tiled map, the terms table and a level among the seeds";
    EXPECT_GT(refused, mutants / 4) << "the mutants are mostly refused, or the mutator does nothing";
    std::printf("%d mutants of %zu files, %d refused\n", mutants, seeds.size(), refused);
}

TEST(ContentFuzz, MutantMapsUnderAWholeContentNeverLetALevelPlayWithARefusedMap) {
    // The map of level 1-1 mutated among the rest of the content: whenever the check refuses the map, the
    // level refuses to start.
    fs::path root = fs::temp_directory_path() / ("heliostat-fuzz-all-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::copy(kContent, root, fs::copy_options::recursive);
    const std::string map = "levels/chapter1/maps/1-1.tmj";
    std::string original = ReadText(root / map);
    // Problems of the content as it stands are not the mutant's.
    std::set<std::string> before;
    {
        AssetDatabase db;
        Diagnostics diag;
        tools::loadGameContent(db, root.string(), diag);
        for (auto& d : diag.all())
            before.insert(d.toString());
    }
    Mutator mutator(Hash(map) + 1);
    int refusedMaps = 0;
    for (int i = 0; i < kWholeContentMutants; ++i) {
        // The first is cut in half, so even the sanitizers' single run sees a refused map.
        std::ofstream(root / map, std::ios::binary)
            << (i == 0 ? original.substr(0, original.size() / 2) : mutator.mutate(original, true));
        AssetDatabase db;
        Diagnostics diag;
        EXPECT_NO_THROW(tools::loadGameContent(db, root.string(), diag));
        bool mapRefused = AssetDatabase::errorsIn(diag, map) > 0;
        refusedMaps += mapRefused;
        const LevelDataGroup_SO* group = db.find<LevelDataGroup_SO>("levels/chapter1/level_1_1.json");
        ASSERT_NE(group, nullptr);
        for (auto& level : group->levelDatas) {
            std::string why;
            bool playable = LevelCanBePlayed(level, why);
            if (mapRefused) {
                EXPECT_FALSE(playable) << "mutant " << i << "\n" << diag.toString();
            } else if (!playable) {
                EXPECT_NE(why.find("levels/chapter1/level_1_1.json"), std::string::npos) << why;
            }
        }
        for (auto& d : diag.all()) {
            if (d.file != map && d.file != "levels/chapter1/level_1_1.json" && !before.count(d.toString()))
                ADD_FAILURE() << "mutant " << i << ": " << d.toString();
        }
    }
    fs::remove_all(root);
    EXPECT_GT(refusedMaps, 0);
}

TEST(ContentFuzz, MutantTermTablesAndTiledMapsReadDirectly) {
    // The game reads the terms and maps outside the database too (the localization, the map tools).
    std::string terms = ReadText(fs::path(kContent) / "i18n/terms.csv");
    std::string tiled = ReadText(fs::path(kContent) / "levels/chapter1/maps/1-2.tmj");
    Mutator a(Hash("terms")), b(Hash("tiled"));
    for (int i = 0; i < kMutantsPerFile * 2; ++i) {
        Diagnostics diag;
        EXPECT_NO_THROW(TermTable::parse(a.mutate(terms, false), diag, "i18n/terms.csv"));
        TiledMap map;
        EXPECT_NO_THROW(readTiledMapText(b.mutate(tiled, true), "m.tmj", map, diag));
        for (auto& d : diag.all())
            EXPECT_TRUE(d.file == "i18n/terms.csv" || d.file == "m.tmj") << d.toString();
        EXPECT_LE(static_cast<int64_t>(map.width) * map.height, TiledLimits::kMaxCells);
    }
}
