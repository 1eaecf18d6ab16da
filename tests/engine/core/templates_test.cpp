// Templates: tree shape and field values, nested templates, cycles, hook timing, and error messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/template_library.h"
#include "engine/core/world.h"

using namespace hs;

namespace {

// The library creates these components from JSON, so a test cannot hand them a journal through a
// constructor. They find it through this pointer, which the fixture sets and clears.
std::vector<std::string>* gJournal = nullptr;
void note(const std::string& s) {
    if (gJournal) gJournal->push_back(s);
}

enum class Mode { Calm = 0, Angry = 1 };

// Has one field of each kind the tests read: ranged whole number, float, colour, enumeration,
// string and template reference. The defaults matter too, since a refused value must leave them in
// place.
struct Health : Component {
    int hp = 10;
    float speed = 1;
    Color tint;
    Mode mode = Mode::Calm;
    std::string label;
    TemplateRef bullet;
    void reflect(Reflector& r) override {
        // Both limits are allowed values: 1001 is reported as above the maximum and -5 is refused
        // as well.
        r.field("hp", hp, {.min = 0, .max = 1000});
        r.field("speed", speed);
        r.field("tint", tint);
        // Read from its integer value, so 1 gives Angry while the string "Angry" is an error.
        r.field("mode", mode);
        r.field("label", label);
        r.field("bullet", bullet);
    }
};

struct Mover;

// Looks for its sibling in awake: it must already be there even though it is listed later.
struct Seeker : Component {
    bool sawSibling = false;
    bool sawChildHealth = false;

  protected:
    void awake() override {
        sawSibling = gameObject().getComponent<Mover>() != nullptr;
        // The child comes after its parent in the waking order, yet its component must already be
        // attached here.
        sawChildHealth = gameObject().getComponentInChildren<Health>(true) != nullptr;
        note(gameObject().name() + ".awake");
    }
    void onEnable() override { note(gameObject().name() + ".enable"); }
};

struct Mover : Component {
  protected:
    // The extra ".mover" keeps these lines apart from a Seeker's on the same object.
    void awake() override { note(gameObject().name() + ".mover.awake"); }
    void onEnable() override { note(gameObject().name() + ".mover.enable"); }
};

// A transform kind, as the interface's rect transform is.
struct WideTransform : Transform {
    float width = 0;
    // Lists only the width. The position comes from the separate "transform" block, and both must
    // end up on the same transform.
    void reflect(Reflector& r) override { r.field("width", width); }
};

// Exists to hold an asset reference. The test libraries have no asset database, so naming an asset
// here must produce an error.
struct AssetHolder : Component {
    struct Data {};
    AssetRef<Data> data;
    void reflect(Reflector& r) override { r.field("data", data); }
};

class Templates : public ::testing::Test {
  protected:
    Templates() {
        lib.components().registerType<Health>("Health");
        lib.components().registerType<Seeker>("Seeker");
        lib.components().registerType<Mover>("Mover");
        lib.components().registerType<WideTransform>("WideTransform");
        lib.components().registerType<AssetHolder>("AssetHolder");
        gJournal = &journal;
    }
    // Members die in reverse order, the journal before the world. Clearing the pointer first keeps
    // a hook run during the world's teardown from writing into a destroyed vector.
    ~Templates() override { gJournal = nullptr; }

    // Adding does not need the referenced templates to be there yet: c/A names c/B before that
    // exists. It also accepts an unknown component type, which comes out when the template is
    // built. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void add(const std::string& name, const char* json) {
        Diagnostics diag;
        ASSERT_TRUE(lib.add(name, Json::parse(json), diag)) << diag.toString();
    }

    TemplateLibrary lib;
    World world;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(Templates, BuildsTheTreeWithFieldValuesNestedTemplatesAndOverrides) {
    add("bullets/Dot", R"({"components": [{"type": "Health", "hp": 1}],
                          "children": [{"name": "Glow", "layer": 2}]})");
    add("enemies/Circle", R"({
        "name": "Circle", "layer": 3, "tag": "Enemy",
        "transform": {"position": [1, 2, 3], "rotation": 45, "scale": [2, 2]},
        "components": [{"type": "Health", "hp": 250, "speed": 2.5, "tint": "#FF000080", "mode": 1,
                        "label": "boss", "bullet": "bullets/Dot"},
                       {"type": "Mover", "enabled": false}],
        "children": [
            {"name": "Body", "components": [{"type": "Mover"}]},
            {"template": "bullets/Dot", "name": "Shot", "active": false, "transform": {"position": [5, 0]},
             "components": [{"type": "Mover"}]}
        ]})");
    Diagnostics diag;
    // Run after both templates are in, so that the references to bullets/Dot can be resolved.
    EXPECT_TRUE(lib.check(diag)) << diag.toString();

    GameObject* go = lib.instantiate("enemies/Circle", world, nullptr, diag);
    ASSERT_NE(go, nullptr);
    // An empty list rules out warnings as well as errors, so each key used above must be a known
    // one.
    EXPECT_TRUE(diag.empty()) << diag.toString();
    EXPECT_EQ(go->name(), "Circle");
    EXPECT_EQ(go->layer(), 3);
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(go->transform().localRotation(), 45);
    // Two numbers are enough for a vector, but the missing z depends on the field: scale [2, 2]
    // gets 1, while position [5, 0] below gets 0.
    EXPECT_EQ(go->transform().localScale(), Vec3(2, 2, 1));
    EXPECT_TRUE(go->activeInHierarchy());

    auto* h = go->getComponent<Health>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->hp, 250);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    // The last two digits of "#FF000080" are the alpha: hex 80 is 128, so 128 / 255, about 0.5.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->mode, Mode::Angry);
    EXPECT_EQ(h->label, "boss");
    EXPECT_EQ(h->bullet.name, "bullets/Dot");
    // "enabled" is handled for any component entry; Mover has no reflect of its own.
    EXPECT_FALSE(go->getComponent<Mover>()->enabled());

    // Children keep the order of the JSON list, Body first and Shot second. The count is asserted
    // because the lines below index into it.
    ASSERT_EQ(go->transform().childCount(), 2);
    GameObject& body = go->transform().child(0)->gameObject();
    GameObject& shot = go->transform().child(1)->gameObject();
    EXPECT_EQ(body.name(), "Body");
    EXPECT_NE(body.getComponent<Mover>(), nullptr);
    // The nested template keeps its own contents, takes the overrides and the added component.
    EXPECT_EQ(shot.name(), "Shot");
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_EQ(shot.transform().localPosition(), Vec3(5, 0, 0));
    // The instance gives no Health entry, so this 1 can only come from bullets/Dot.
    EXPECT_EQ(shot.getComponent<Health>()->hp, 1);
    EXPECT_NE(shot.getComponent<Mover>(), nullptr);
    ASSERT_EQ(shot.transform().childCount(), 1);
    EXPECT_EQ(shot.transform().child(0)->gameObject().name(), "Glow");
    EXPECT_EQ(shot.transform().child(0)->gameObject().layer(), 2);

    // A root without a name is called after its template; a parent puts it in the tree.
    GameObject* dot = lib.instantiate("bullets/Dot", world, &body.transform(), diag);
    ASSERT_NE(dot, nullptr);
    // Only the part after the last slash of "bullets/Dot" becomes the name.
    EXPECT_EQ(dot->name(), "Dot");
    EXPECT_EQ(dot->transform().parent(), &body.transform());
}

TEST_F(Templates, AwakeSeesEveryComponentOfTheTree) {
    // The Seeker is listed before the Mover and above the child with Health. If components woke as
    // they were attached, it would see neither.
    add("a/Root", R"({"name": "Root", "components": [{"type": "Seeker"}, {"type": "Mover"}],
                     "children": [{"name": "Kid", "components": [{"type": "Health"}]}]})");
    GameObject* go = lib.instantiate("a/Root", world);
    ASSERT_NE(go, nullptr);
    auto* s = go->getComponent<Seeker>();
    EXPECT_TRUE(s->sawSibling);
    EXPECT_TRUE(s->sawChildHealth);
    ASSERT_FALSE(journal.empty());
    // No frame has run, so awake must have happened inside instantiate.
    EXPECT_EQ(journal.front(), "Root.awake");
}

TEST_F(Templates, AnInactiveTemplateRunsNoHookUntilActivated) {
    add("a/Sleeper", R"({"active": false, "components": [{"type": "Seeker"}, {"type": "Mover"}],
                        "children": [{"name": "Kid", "components": [{"type": "Mover"}]}]})");
    GameObject* go = lib.instantiate("a/Sleeper", world);
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->activeSelf());
    // Gives the hooks a chance to run. The journal must still be empty afterwards, for the
    // inactive root and for the child whose own flag is on.
    world.frame(1 / 60.0f);
    EXPECT_TRUE(journal.empty());

    go->setActive(true);
    // Within one object each component runs awake and enable before the next one wakes, and the
    // root finishes before Kid. The root has no "name", so it logs as Sleeper, after its template.
    std::vector<std::string> want = {"Sleeper.awake",        "Sleeper.enable",  "Sleeper.mover.awake",
                                     "Sleeper.mover.enable", "Kid.mover.awake", "Kid.mover.enable"};
    EXPECT_EQ(journal, want);
    // The Mover had not woken when the Seeker looked, but it was already attached, and that is all
    // the lookup needs.
    EXPECT_TRUE(go->getComponent<Seeker>()->sawSibling);
}

TEST_F(Templates, TransformKindsReplaceTheTransform) {
    add("ui/Panel",
        R"({"transform": {"position": [3, 4]}, "components": [{"type": "WideTransform", "width": 7}]})");
    GameObject* go = lib.instantiate("ui/Panel", world);
    ASSERT_NE(go, nullptr);
    // The kind is listed among the components but must become the object's one transform. Had a
    // plain Transform stayed in place, the cast would give null.
    auto* wide = dynamic_cast<WideTransform*>(&go->transform());
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->width, 7);
    // The "transform" block still applies when the kind is replaced.
    EXPECT_EQ(wide->localPosition(), Vec3(3, 4, 0));
}

// An entry of a type the referenced template already has overrides that component rather than adding a
// second copy beside it (a renamed canvas instance would otherwise carry two canvases).
TEST_F(Templates, AnInstanceEntryOfAnExistingTypeOverridesTheNestedComponent) {
    // Two Health entries with different hp make it visible which one an override hits.
    add("w/Widget", R"({"components": [{"type": "WideTransform", "width": 7},
                                      {"type": "Health", "hp": 5, "speed": 3, "label": "base"},
                                      {"type": "Health", "hp": 6},
                                      {"type": "Mover", "enabled": false}]})");
    // A variant of the widget, and a panel that places both under new names.
    add("w/Big", R"({"template": "w/Widget", "components": [{"type": "Health", "label": "big"}]})");
    add("w/Panel", R"({"children": [
        {"template": "w/Widget", "name": "Play",
         "components": [{"type": "Health", "hp": 9}, {"type": "WideTransform", "width": 8}, {"type": "Mover"}]},
        {"template": "w/Big", "name": "Large",
         "components": [{"type": "Health", "hp": 1}, {"type": "Health", "hp": 2}, {"type": "Health", "hp": 3},
                        {"type": "Mover", "enabled": true}]}]})");
    Diagnostics diag;
    GameObject* panel = lib.instantiate("w/Panel", world, nullptr, diag);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(diag.empty()) << diag.toString();
    // Collects them in component order, which lets the checks below tell the first Health from the
    // second.
    auto healths = [](GameObject& go) {
        std::vector<Health*> out;
        go.getComponents(out);
        return out;
    };

    GameObject& play = panel->transform().child(0)->gameObject();
    EXPECT_EQ(play.name(), "Play");
    auto ph = healths(play);
    ASSERT_EQ(ph.size(), 2u);
    // Fields the entry gives change; the others and "enabled" keep the template's.
    EXPECT_EQ(ph[0]->hp, 9);
    EXPECT_FLOAT_EQ(ph[0]->speed, 3);
    EXPECT_EQ(ph[0]->label, "base");
    // The instance has a single Health entry, which goes to the first component; the second keeps
    // its 6.
    EXPECT_EQ(ph[1]->hp, 6);
    std::vector<Mover*> movers;
    play.getComponents(movers);
    // An entry with no fields still matches the existing Mover. It neither adds a second one nor
    // turns the first back on.
    ASSERT_EQ(movers.size(), 1u);
    EXPECT_FALSE(movers[0]->enabled());
    auto* wide = dynamic_cast<WideTransform*>(&play.transform());
    ASSERT_NE(wide, nullptr);
    // Overriding works for a transform kind too: 7 from the widget becomes 8.
    EXPECT_FLOAT_EQ(wide->width, 8);

    // Through a variant: the n-th entry of a type takes the n-th component, one beyond them is added.
    GameObject& large = panel->transform().child(1)->gameObject();
    auto lh = healths(large);
    ASSERT_EQ(lh.size(), 3u);
    // Three layers meet here: hp starts as 5 in the widget and becomes 1 in the panel, while the
    // label comes from the variant between them.
    EXPECT_EQ(lh[0]->hp, 1);
    EXPECT_EQ(lh[0]->label, "big");
    EXPECT_EQ(lh[1]->hp, 2);
    EXPECT_EQ(lh[2]->hp, 3);
    // The widget has two Healths, so the third entry made a new component: hp 3 from the entry,
    // and the empty default label instead of "base" or "big".
    EXPECT_EQ(lh[2]->label, "");
    // This entry does give "enabled", so it replaces the template's false, unlike the bare Mover
    // entry of Play.
    EXPECT_TRUE(large.getComponent<Mover>()->enabled());
    EXPECT_FLOAT_EQ(dynamic_cast<WideTransform*>(&large.transform())->width, 7);
}

TEST_F(Templates, CyclesAreRefusedAndNothingIsBuilt) {
    add("c/A", R"({"children": [{"template": "c/B"}]})");
    // The way back to c/A runs through a plain child object, so the search has to look below
    // ordinary children as well as at direct references.
    add("c/B", R"({"children": [{"name": "x", "children": [{"template": "c/A"}]}]})");
    add("c/Top", R"({"children": [{"template": "c/A"}]})"); // reaches the loop without being part of it
    // The shortest loop: the root of the template refers to itself.
    add("c/Self", R"({"template": "c/Self"})");

    for (const char* name : {"c/A", "c/Top", "c/Self"}) {
        Diagnostics diag;
        EXPECT_EQ(lib.instantiate(name, world, nullptr, diag), nullptr) << name;
        EXPECT_NE(diag.toString().find("template cycle"), std::string::npos) << diag.toString();
    }
    // Each refusal has to come before the first object is made, or a half-built tree would be left
    // in the world.
    EXPECT_EQ(world.objectCount(), 0u);

    Diagnostics diag;
    EXPECT_FALSE(lib.check(diag));
    std::string all = diag.toString();
    // The chain starts and ends with the template that reports it, and the pointer leads to the
    // reference that enters the loop. So A and B describe the same loop from their own side.
    EXPECT_NE(all.find("c/A.json: /children/0/template: error: template cycle: c/A -> c/B -> c/A"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("c/B.json: /children/0/children/0/template: error: template cycle: c/B -> c/A -> c/B"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("c/Self.json: /template: error: template cycle: c/Self -> c/Self"), std::string::npos)
        << all;
}

TEST_F(Templates, ProblemsNameTheFileAndPointer) {
    // Each json is the whole template t/X, and expected is the message it must cause, with file,
    // pointer, severity and text. To cover a new rule, add a pair.
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"components": [{"type": "Nope"}]})",
         "t/X.json: /components/0/type: error: unknown component type 'Nope'"},
        {R"({"components": [{"type": "Health", "hpp": 3}]})",
         "t/X.json: /components/0/hpp: warning: unknown field"},
        {R"({"components": [{"type": "Health", "hp": "many"}]})",
         "t/X.json: /components/0/hp: error: expected a whole number"},
        {R"({"components": [{"type": "Health", "hp": 1001}]})",
         "t/X.json: /components/0/hp: error: value 1001 is above the maximum 1000"},
        {R"({"components": [{"type": "Health", "tint": "red"}]})",
         "t/X.json: /components/0/tint: error: expected a colour"},
        {R"({"components": [{"type": "Health", "mode": "Angry"}]})",
         "t/X.json: /components/0/mode: error: expected an integer enumeration value"},
        {R"({"components": [{"type": "Health", "bullet": "b/Missing"}]})",
         "t/X.json: /components/0/bullet: error: refers to template 'b/Missing', which does not exist"},
        {R"({"components": [{"type": "AssetHolder", "data": "d/x.json"}]})",
         "t/X.json: /components/0/data: error: refers to asset 'd/x.json', but no asset database is loaded"},
        {R"({"components": [{"hp": 1}]})", "t/X.json: /components/0/type: error: missing required field"},
        {R"({"children": [{"template": "t/Gone"}]})",
         "t/X.json: /children/0/template: error: refers to template 't/Gone', which does not exist"},
        {R"({"layer": 40})", "t/X.json: /layer: error: value 40 is above the maximum 31"},
        {R"({"transform": {"position": "up"}})", "t/X.json: /transform/position: error: expected a vector"},
        {R"({"colour": 1})", "t/X.json: /colour: warning: unknown field"},
        {R"({"children": {}})", "t/X.json: /children: error: expected a list of objects"},
    };
    for (auto& c : cases) {
        // A new library for each case, so a template or message from an earlier one cannot satisfy
        // a later check.
        TemplateLibrary l;
        l.components().registerType<Health>("Health");
        l.components().registerType<AssetHolder>("AssetHolder");
        Diagnostics diag;
        // The result is ignored because these templates are meant to be faulty. add and check
        // write into the same diag, so a case need not say which of them finds the problem.
        l.add("t/X", Json::parse(c.json), diag);
        l.check(diag);
        // Looks for a part of the text, so further messages beside the expected one do not fail
        // the case.
        EXPECT_NE(diag.toString().find(c.expected), std::string::npos)
            << c.json << "\n got: " << diag.toString();
    }
}

TEST_F(Templates, BadFieldsAreReportedAndKeepTheirDefaultsWhenBuilt) {
    add("t/Bad", R"({"components": [{"type": "Health", "hp": -5, "speed": 3}, {"type": "Nope"}]})");
    Diagnostics diag;
    GameObject* go = lib.instantiate("t/Bad", world, nullptr, diag);
    // Unlike a cycle, a bad field or an unknown component type does not stop the build; the rest
    // of the object is still made.
    ASSERT_NE(go, nullptr);
    // One error for hp -5, below the minimum of 0, and one for the type "Nope".
    EXPECT_EQ(diag.errorCount(), 2) << diag.toString();
    auto* h = go->getComponent<Health>();
    // The refused value is dropped, not clamped: the result is the default 10, neither -5 nor 0.
    // The speed listed after it is still read.
    EXPECT_EQ(h->hp, 10);
    EXPECT_FLOAT_EQ(h->speed, 3);

    Diagnostics missing;
    // With no template of that name there is nothing to build, so the result is null and the
    // reason goes to the diagnostics.
    EXPECT_EQ(lib.instantiate("t/Unknown", world, nullptr, missing), nullptr);
    EXPECT_NE(missing.toString().find("unknown template 't/Unknown'"), std::string::npos);
}
