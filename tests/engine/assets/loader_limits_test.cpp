// Hostile content files: numbers beyond a double, nesting, texts, lists and files beyond the limits, maps
// of absurd sizes, files that are not files, readers that throw. Each is refused by name; nothing throws,
// blocks or builds something of the hostile size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_text.h"
#include "engine/assets/tiled_map.h"
#include "engine/core/reflect.h"

using namespace hs;
namespace fs = std::filesystem;

namespace {

// Puts input beyond the limits through the JSON parser, the record reader, the asset database and
// the Tiled map reader, and expects a refusal that names the place. The parser and the readers are
// called directly on text or Json; the database loads a real folder written by TempDir. All of
// them report into a Diagnostics, which HasError searches for an error with exactly this file and
// pointer whose message contains the given fragment.
bool HasError(const Diagnostics& diag, const std::string& file, const std::string& pointer,
              const std::string& message) {
    for (auto& d : diag.all())
        if (d.severity == Severity::Error && d.file == file && d.pointer == pointer &&
            d.message.find(message) != std::string::npos)
            return true;
    return false;
}

// Nested(3) is [[[]]]: balanced and valid, so depth is the one thing to refuse it for.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// LongList(3) is {"list": [0,0,0]}; the first element goes in without a comma.
std::string LongList(size_t n) {
    std::string s = "{\"list\": [";
    for (size_t i = 0; i < n; ++i)
        s += i ? ",0" : "0";
    return s + "]}";
}

} // namespace

TEST(JsonLimits, ValuesBeyondTheLimitsAreErrorsNamingTheFieldNotAborts) {
    struct Case {
        const char* what;
        std::string text;
        // A JSON pointer, except for nesting, where it is the line and column. In Nested(10000)
        // the bracket in column 65 opens level 65, the first beyond 64.
        std::string pointer;
        const char* message;
    };
    // The long list has 200001 elements against 200000, the long texts 70000 bytes against 65536.
    // The huge file is 5,242,880 spaces between two brackets, an empty list as JSON, so it is
    // refused for size alone. A member name that is too long appears in the pointer as its first
    // 40 characters and three dots.
    const Case cases[] = {
        {"a number beyond a double", R"({"levelDatas": [{"playerStartMoney": 1e999}]})",
         "/levelDatas/0/playerStartMoney", "the number 1e999 is too large"},
        {"a negative one in a list", "[1, 2, -1e999]", "/2", "-1e999 is too large"},
        {"nesting 10,000 deep", Nested(10000), "line 1, column 65", "nested deeper than 64 levels"},
        {"a long text", "{\"name\": \"" + std::string(70000, 'x') + "\"}", "/name",
         "longer than 65536 bytes"},
        {"a long member name", "{\"" + std::string(70000, 'k') + "\": 1}", "/" + std::string(40, 'k') + "...",
         "member name is longer"},
        {"a long list", LongList(200001), "/list", "more than 200000 elements"},
        {"a huge file", "[" + std::string(5u << 20, ' ') + "]", "", "a JSON file holds at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json out;
        Diagnostics diag;
        // Starts true so that a call that throws, leaving ok unset, also fails the check below.
        bool ok = true;
        EXPECT_NO_THROW(ok = parseJsonText(c.text, out, diag, "levels/x.json"));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(out.is_null()) << "nothing half-read is kept";
        EXPECT_TRUE(HasError(diag, "levels/x.json", c.pointer, c.message)) << diag.toString();
    }
    // Just inside every limit is still read.
    Json out;
    Diagnostics diag;
    EXPECT_TRUE(parseJsonText(Nested(64), out, diag, "x.json")) << diag.toString();
    EXPECT_TRUE(parseJsonText(LongList(100000), out, diag, "x.json")) << diag.toString();
    // 1e308 is below the largest double, about 1.8e308, and 4.9e-324 is the smallest one above
    // zero, so neither is out of range.
    EXPECT_TRUE(parseJsonText("[1e308, 4.9e-324]", out, diag, "x.json")) << diag.toString();
}

TEST(JsonLimits, ReflectedNumbersThatDoNotFitTheirFieldAreRefused) {
    // With one byte of storage, 300 does not fit; cut down to its low eight bits it would turn
    // into 44 without a message.
    enum class Kind : int8_t { A, B };
    struct Record {
        Vec2 at;
        Color tint;
        Kind kind = Kind::A;
        void reflect(Reflector& r) {
            r.field("at", at);
            r.field("tint", tint);
            r.field("kind", kind);
        }
    };
    Record r;
    Diagnostics diag;
    // 1e300 is a valid double, so Json::parse accepts it and the refusal has to come from
    // readRecord. Three errors are expected from one call, so reading goes on after the first.
    EXPECT_FALSE(readRecord(Json::parse(R"({"at": [1e300, 0], "tint": [1e300, 0, 0], "kind": 300})"), r, diag,
                            "x.json"));
    EXPECT_TRUE(HasError(diag, "x.json", "/at/0", "does not fit")) << diag.toString();
    EXPECT_TRUE(HasError(diag, "x.json", "/tint/0", "between 0 and 1")) << diag.toString();
    EXPECT_TRUE(HasError(diag, "x.json", "/kind", "names no value")) << diag.toString();
    EXPECT_EQ(r.kind, Kind::A) << "the default stays";
}

namespace {

class TempDir {
  public:
    TempDir() {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("heliostat-limits-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~TempDir() { fs::remove_all(root_); }
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    std::string path(const std::string& rel = "") const { return (root_ / rel).string(); }

  private:
    fs::path root_;
};

struct Plain {
    int value = 0;
    void reflect(Reflector& r) { r.field("value", value); }
};

// Has no reflect(), so its registration brings its own reader function.
struct Thrower {};

} // namespace

TEST(AssetLimits, HostileFilesAreRefusedByNameAndTheLoadGoesOn) {
    TempDir dir;
    dir.write("data/huge.json", "{\"value\": 1e999}");
    // 200 bytes, well under the 1024 set below, so this file is refused for its depth and not its
    // size.
    dir.write("data/deep.json", Nested(100));
    // Valid JSON of 12 bytes followed by 2000 spaces: 2012 bytes, over the limit of 1024.
    dir.write("data/big.json", "{\"value\": 1}" + std::string(2000, ' '));
    dir.write("data/good.json", "{\"value\": 3}");
    dir.write("throw/x.json", "{}");
    // A pipe would block the load for ever if it were opened.
    ASSERT_EQ(mkfifo(dir.path("data/pipe.json").c_str(), 0600), 0);

    AssetDatabase db;
    AssetLimits limits;
    limits.maxFileBytes = 1024;
    db.setLimits(limits);
    db.registerKind<Plain>("data/*.json");
    db.registerKind<Thrower>("throw/*.json",
                             [](const AssetFile&, Thrower&, Diagnostics&, std::vector<PendingRef>&) -> bool {
                                 // The load has to catch this and turn it into an error on
                                 // throw/x.json; EXPECT_NO_THROW fails if it gets out.
                                 throw std::runtime_error("reader fault");
                             });
    Diagnostics diag;
    bool ok = true;
    EXPECT_NO_THROW(ok = db.load(dir.path(), diag));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasError(diag, "data/huge.json", "/value", "1e999 is too large")) << diag.toString();
    EXPECT_TRUE(HasError(diag, "data/deep.json", "line 1, column 65", "nested deeper")) << diag.toString();
    EXPECT_TRUE(HasError(diag, "data/big.json", "", "at most 1024")) << diag.toString();
    EXPECT_TRUE(HasError(diag, "throw/x.json", "", "reader fault")) << diag.toString();
    bool pipeNamed = false;
    for (auto& d : diag.all())
        pipeNamed |= d.file == "data/pipe.json" && d.message.find("not a regular file") != std::string::npos;
    EXPECT_TRUE(pipeNamed) << diag.toString();
    // The good file among the bad ones is still available although load returned false.
    ASSERT_NE(db.find<Plain>("data/good.json"), nullptr);
    EXPECT_EQ(db.find<Plain>("data/good.json")->value, 3);
}

TEST(TiledLimits, MapsBeyondTheLimitsAreRefusedBeforeAnythingOfTheirSizeIsMade) {
    // An empty map without tilesets or layers, so that a case can add the part that goes over a
    // limit.
    auto map = [](int w, int h) {
        return Json{{"type", "map"},
                    {"orientation", "orthogonal"},
                    {"width", w},
                    {"height", h},
                    {"tilewidth", 32},
                    {"tileheight", 32},
                    {"tilesets", Json::array()},
                    {"layers", Json::array()}};
    };
    auto objectLayer = [](Json objects) {
        return Json::array(
            {{{"type", "objectgroup"}, {"id", 1}, {"name", "routes"}, {"objects", std::move(objects)}}});
    };
    struct Case {
        const char* what;
        std::function<Json()> make;
        std::string where;
        const char* message;
    };
    // The sides are checked before the area: 3000 x 3000 stops at /width, while 512 x 512 has
    // permitted sides but 262,144 cells against 65,536. With 70 layers the error sits at index 64,
    // the 65th layer.
    const Case cases[] = {
        {"a million cells across", [&] { return map(1000000, 10); }, "/width", "from 1 to 512"},
        {"3000 x 3000", [&] { return map(3000, 3000); }, "/width", "from 1 to 512"},
        {"too many cells", [&] { return map(512, 512); }, "", "a map holds at most 65536"},
        {"huge cells",
         [&] {
             Json j = map(10, 10);
             j["tilewidth"] = 1000000;
             return j;
         },
         "/tilewidth", "from 1 to 4096"},
        {"a position beyond any map",
         [&] {
             Json j = map(10, 10);
             j["layers"] =
                 objectLayer(Json::array({{{"id", 1}, {"type", "Waypoint"}, {"x", 1e300}, {"y", 0}}}));
             return j;
         },
         "object 1", "beyond 1e+07 pixels"},
        {"too many layers",
         [&] {
             Json j = map(10, 10);
             for (int i = 0; i < 70; ++i)
                 j["layers"].push_back({{"type", "objectgroup"}, {"id", i + 1}, {"name", "l"}});
             return j;
         },
         "/layers/64", "more than 64 layers"},
        {"too many properties",
         [&] {
             Json props = Json::array();
             for (int i = 0; i < 300; ++i)
                 props.push_back({{"name", "p" + std::to_string(i)}, {"type", "int"}, {"value", i}});
             Json j = map(10, 10);
             j["properties"] = props;
             return j;
         },
         "", "300 properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiledMap out;
        Diagnostics diag;
        bool ok = true;
        EXPECT_NO_THROW(ok = readTiledMap(c.make(), "levels/m.tmj", out, diag));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(HasError(diag, "levels/m.tmj", c.where, c.message)) << diag.toString();
        // Holds for refused maps too: whatever was stored before the refusal stays within the
        // limit. The product is taken in 64 bits so that large sides do not overflow it.
        EXPECT_LE(static_cast<int64_t>(out.width) * out.height, TiledLimits::kMaxCells);
        for (auto& layer : out.tileLayers)
            EXPECT_LE(layer.gids.size(), static_cast<size_t>(TiledLimits::kMaxCells));
    }
}
