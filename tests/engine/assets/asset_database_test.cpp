// Asset database: claiming files by pattern, typed records, references between files, and the messages
// that name the file and the JSON pointer of every problem.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/path_pattern.h"
#include "engine/core/world.h"

using namespace hs;
namespace fs = std::filesystem;

namespace {

// A content folder made for one test and removed after it.
class TempContent {
  public:
    explicit TempContent(const std::map<std::string, std::string>& files) {
        // The counter separates folders made by one process and the process id separates test
        // processes running at once, so process 812 gets names ending in -812-0, then -812-1.
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("heliostat-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so files left by a run that did not reach its
        // destructor are removed before new ones are written.
        fs::remove_all(root_);
        for (auto& [path, text] : files) {
            // Opening a file for writing does not create its folders; levels/one/map.tmj needs
            // levels/one made first.
            fs::create_directories((root_ / path).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is
            // flushed before a load reads the folder.
            std::ofstream(root_ / path, std::ios::binary) << text;
        }
    }
    ~TempContent() { fs::remove_all(root_); }
    std::string dir() const { return root_.string(); }

  private:
    fs::path root_;
};

struct Sound {
    float volume = 1;
    // Zero is inside the range, so a silent sound loads without error and it is left to
    // Tower::validate to refuse it as a shot.
    void reflect(Reflector& r) { r.field("volume", volume, {.min = 0, .max = 1}); }
};
struct Effect {
    std::string name;
    void reflect(Reflector& r) { r.field("name", name); }
};
enum class Kind { A = 0, B = 1 };

struct Tower {
    std::string id;
    int cost = 100;
    bool flying = false;
    Color glow;
    Kind kind = Kind::A;
    AssetRef<Sound> shot;
    TemplateRef body;
    std::vector<AssetRef<Sound>> extra;
    std::string icon;
    void reflect(Reflector& r) {
        r.field("id", id, {.required = true});
        r.field("cost", cost, {.min = 0, .max = 5000});
        r.field("flying", flying);
        r.field("glow", glow);
        // The enumeration is written as an integer, and the bounds are its first and last values:
        // 2 is refused as above the maximum 1, and the text "B" as not an integer.
        r.field("kind", kind, {.min = 0, .max = 1});
        r.field("shot", shot);
        r.field("body", body);
        r.field("extra", extra);
        // A picture is named either by a shape, as "Star" is in the good tower, or by a picture
        // file, as in the Muzzle of towers/Cannon.json. Shape names are matched with their case:
        // "star" is refused.
        r.picture("icon", icon);
    }
    // A check beyond ranges; sees its references resolved.
    bool validate(Diagnostics& d, const std::string& file) const {
        // The reference is tested before it is followed because a tower may leave out its shot,
        // and such a tower passes.
        if (shot && shot->volume == 0) {
            d.error(file, "/shot", "a tower needs an audible shot");
            return false;
        }
        return true;
    }
};

struct Muzzle : Component {
    AssetRef<Sound> sound;
    TemplateRef flash;
    std::string picture;
    void reflect(Reflector& r) override {
        r.field("sound", sound);
        r.field("flash", flash);
        r.picture("picture", picture);
    }
};

void registerTestKinds(AssetDatabase& db) {
    db.registerKind<Sound>("sounds/*.json");
    db.registerKind<Effect>("sounds/effects.json"); // exact path beats the pattern above
    db.registerKind<Tower>("towers/data/**/*.json");
    // This pattern also matches towers/data/Cannon.json, which the Tower pattern claims; the load
    // test expects that file to be a Tower and towers/Cannon.json to be a template.
    db.registerTemplates("towers/**/*.json");
    db.registerRaw("levels/**/*.tmj", "map");
    db.registerRaw("pictures/*.png", "image");
    db.components().registerType<Muzzle>("Muzzle");
}

// Nine files that load without a message. The two with a dot in front of a file or folder name are
// passed over, which leaves seven; the text in .hidden/skip.json would be a syntax error if it
// were read. The problem tests copy this map and add broken files to it.
const std::map<std::string, std::string> kGoodFiles = {
    {"sounds/shot.json", R"({"volume": 0.5})"},
    {"sounds/effects.json", R"({"name": "sparks"})"},
    {"towers/Cannon.json",
     R"({"components": [{"type": "Muzzle", "sound": "sounds/shot.json", "flash": "towers/Flash",
                         "picture": "pictures/muzzle.png"}]})"},
    {"pictures/muzzle.png", "PNG"},
    {"towers/Flash.json", R"({"layer": 2})"},
    {"towers/data/Cannon.json", R"({"id": "cannon", "shot": "sounds/shot.json", "body": "towers/Cannon",
                                   "extra": ["sounds/shot.json"], "icon": "Star"})"},
    {"levels/one/map.tmj", R"({"width": 4})"},
    {".hidden/skip.json", "not json"},
    {"towers/.keep", ""},
};

} // namespace

TEST(PathPattern, MatchesInsideAndAcrossFolders) {
    struct Case {
        const char* pattern;
        const char* path;
        bool match;
    } cases[] = {
        {"config/layers.json", "config/layers.json", true},
        {"config/layers.json", "config/layers.jsonx", false},
        {"towers/*.json", "towers/Cannon.json", true},
        {"towers/*.json", "towers/data/Cannon.json", false},
        {"towers/**/*.json", "towers/Cannon.json", true},
        {"towers/**/*.json", "towers/a/b/Cannon.json", true},
        {"towers/**", "towers/a/b.csv", true},
        {"**/templates/*.json", "ui/templates/Panel.json", true},
        {"**/templates/*.json", "templates/Panel.json", true},
        {"towers/*Data.json", "towers/CannonData.json", true},
        {"towers/*Data.json", "towers/Cannon.json", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(matchPathPattern(c.pattern, c.path), c.match) << c.pattern << " ~ " << c.path;
}

TEST(AssetDatabase, LoadsKindsTemplatesAndRawFilesAndResolvesReferences) {
    TempContent content(kGoodFiles);
    AssetDatabase db;
    registerTestKinds(db);
    Diagnostics diag;
    ASSERT_TRUE(db.load(content.dir(), diag)) << diag.toString();
    EXPECT_TRUE(diag.empty()) << diag.toString();

    EXPECT_EQ(db.files().size(), 7u); // the hidden ones are skipped
    EXPECT_EQ(db.kindOf("sounds/effects.json"), "Effect");
    EXPECT_EQ(db.kindOf("towers/data/Cannon.json"), "Tower");
    EXPECT_EQ(db.kindOf("towers/Cannon.json"), "template");
    ASSERT_NE(db.get<Effect>("sounds/effects.json"), nullptr);

    const Tower* t = db.get<Tower>("towers/data/Cannon.json");
    ASSERT_NE(t, nullptr);
    // Addresses are compared, not contents: the reference has to lead to the record the database
    // itself holds, and the one in the list to the same record.
    EXPECT_EQ(t->shot.get(), db.get<Sound>("sounds/shot.json"));
    ASSERT_EQ(t->extra.size(), 1u);
    EXPECT_EQ(t->extra[0].get(), t->shot.get());
    EXPECT_FLOAT_EQ(t->shot->volume, 0.5f);
    EXPECT_TRUE(db.templates().has(t->body.name));
    EXPECT_EQ(db.all<Sound>().size(), 1u);

    ASSERT_NE(db.raw("levels/one/map.tmj"), nullptr);
    EXPECT_EQ((*db.raw("levels/one/map.tmj"))["width"], 4);
    EXPECT_EQ(*db.text("towers/Flash.json"), R"({"layer": 2})");

    // Asking for a missing file or one of another kind gives nothing and says why.
    LogCapture log;
    EXPECT_EQ(db.get<Sound>("sounds/none.json"), nullptr);
    EXPECT_EQ(db.get<Sound>("sounds/effects.json"), nullptr);
    EXPECT_TRUE(log.contains("asset 'sounds/none.json' does not exist"));
    EXPECT_TRUE(log.contains("asset 'sounds/effects.json' is an Effect file, not a Sound"));

    // Templates built from the database get their asset references filled in.
    World world;
    GameObject* cannon = db.templates().instantiate("towers/Cannon", world);
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->getComponent<Muzzle>()->sound.get(), t->shot.get());

    // Loading is done once.
    Diagnostics again;
    EXPECT_FALSE(db.load(content.dir(), again));
}

TEST(AssetDatabase, EveryProblemNamesTheFileAndPointer) {
    // Pointers in the expected texts count list elements from zero, so /extra/1 is the second
    // sound. A syntax error has no pointer and is placed by line and column instead: in the third
    // line, column 14 is the second of the two commas after 10.
    struct Case {
        const char* name;
        const char* text; // of towers/data/Bad.json
        const char* expected;
    } cases[] = {
        {"wrong type", R"({"id": "x", "flying": "yes"})",
         "towers/data/Bad.json: /flying: error: expected true or false, found a text"},
        {"out of range", R"({"id": "x", "cost": 9000})",
         "towers/data/Bad.json: /cost: error: value 9000 is above the maximum 5000"},
        {"unknown field", R"({"id": "x", "costs": 10})",
         "towers/data/Bad.json: /costs: warning: unknown field"},
        {"missing required", R"({"cost": 10})", "towers/data/Bad.json: /id: error: missing required field"},
        {"bad colour", R"({"id": "x", "glow": "#12345G"})",
         "towers/data/Bad.json: /glow: error: bad hex digit in colour"},
        {"bad enum type", R"({"id": "x", "kind": "B"})",
         "towers/data/Bad.json: /kind: error: expected an integer enumeration value, found a text"},
        {"enum out of range", R"({"id": "x", "kind": 2})",
         "towers/data/Bad.json: /kind: error: value 2 is above the maximum 1"},
        {"missing asset", R"({"id": "x", "shot": "sounds/gone.json"})",
         "towers/data/Bad.json: /shot: error: refers to 'sounds/gone.json', which does not exist"},
        {"asset of another kind", R"({"id": "x", "extra": ["sounds/shot.json", "sounds/effects.json"]})",
         "towers/data/Bad.json: /extra/1: error: refers to 'sounds/effects.json', which is an Effect file, "
         "not a Sound"},
        {"picture that names nothing", R"({"id": "x", "icon": "star"})",
         "towers/data/Bad.json: /icon: error: the picture 'star' is neither a shape (Square, Circle"},
        {"missing template", R"({"id": "x", "body": "towers/Gone"})",
         "towers/data/Bad.json: /body: error: refers to template 'towers/Gone', which does not exist"},
        {"syntax error", "{\n  \"id\": \"x\",\n  \"cost\": 10,,\n}",
         "towers/data/Bad.json: line 3, column 14: error: syntax error"},
        {"duplicate member", R"({"id": "x", "cost": 1, "cost": 2})",
         "towers/data/Bad.json: /cost: error: member written twice"},
        {"not an object", R"([1, 2])", "towers/data/Bad.json: /: error: expected an object"},
        {"validate", R"({"id": "x", "shot": "sounds/mute.json"})",
         "towers/data/Bad.json: /shot: error: a tower needs an audible shot"},
    };
    for (auto& c : cases) {
        // A fresh copy for each case keeps one bad file from showing up in the next.
        auto files = kGoodFiles;
        files["towers/data/Bad.json"] = c.text;
        // Present in every case but gives no message of its own: volume 0 is within range, and the
        // validate case is the one that refers to it.
        files["sounds/mute.json"] = R"({"volume": 0})";
        TempContent content(files);
        AssetDatabase db;
        registerTestKinds(db);
        Diagnostics diag;
        // The result is ignored, as the cases mix severities: the unknown field gives just a
        // warning, the others errors.
        db.load(content.dir(), diag);
        std::string all = diag.toString();
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.name << "\n got: " << all;
        // Only the bad file is blamed.
        for (auto& d : diag.all())
            EXPECT_EQ(d.file, "towers/data/Bad.json") << c.name << ": " << d.toString();
    }
}

TEST(AssetDatabase, TemplateProblemsAndUnclaimedFilesAreReported) {
    auto files = kGoodFiles;
    // The sound names a file that exists but is a template, the flash a template that does not
    // exist, and the picture a file that is not a picture. The second component, /components/1,
    // has a type that was not registered.
    files["towers/Broken.json"] =
        R"({"components": [{"type": "Muzzle", "sound": "towers/Flash.json", "flash": "towers/None",
                            "picture": "towers/Flash.json"},
                                                     {"type": "Laser"}]})";
    // No registered pattern matches this path, which gives a warning and not an error.
    files["notes/readme.txt"] = "hello";
    TempContent content(files);
    AssetDatabase db;
    registerTestKinds(db);
    Diagnostics diag;
    EXPECT_FALSE(db.load(content.dir(), diag));
    std::string all = diag.toString();
    EXPECT_NE(all.find("towers/Broken.json: /components/0/sound: error: refers to 'towers/Flash.json', which "
                       "is a template file, not a Sound"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("towers/Broken.json: /components/0/flash: error: refers to template 'towers/None', "
                       "which does not exist"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("towers/Broken.json: /components/1/type: error: unknown component type 'Laser'"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("towers/Broken.json: /components/0/picture: error: the picture 'towers/Flash.json' is "
                       "neither a shape"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("notes/readme.txt: warning: no reader for this file"), std::string::npos) << all;
    // Four errors from Broken.json and one warning for the readme; the exact count shows that the
    // problems do not set off further messages.
    EXPECT_EQ(diag.all().size(), 5u) << all;
}

TEST(AssetDatabase, AMissingFolderIsAnError) {
    AssetDatabase db;
    Diagnostics diag;
    EXPECT_FALSE(db.load("/nonexistent/heliostat-content", diag));
    EXPECT_NE(diag.toString().find("content folder not found"), std::string::npos);
}
